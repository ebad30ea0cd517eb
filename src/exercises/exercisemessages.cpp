/*
 * Builds the French message boxes of the exercise commands on two local helpers. `error` shows a
 * modal critical box with a single OK button. `okCancel` shows a modal question box and returns
 * true only when OK is pressed. Each public function sets the text and title, shows paths with the
 * platform's separators, and picks the default button. For answers that would lose or overwrite
 * data the default is Cancel, so Enter keeps the data.
 */
#include "exercises/exercisemessages.h"

#include <QDir>
#include <QMessageBox>

namespace {

void error(QWidget *parent, const QString &text, const QString &title,
           const QString &detail = QString())
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    // An empty detail adds no informative text, so a caller with nothing to explain gets the bare
    // message.
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    box.exec();
}

bool okCancel(QWidget *parent, const QString &text, const QString &title,
              QMessageBox::StandardButton defaultButton = QMessageBox::Ok)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(defaultButton);
    // Any result other than OK gives false, whatever closed the box.
    return box.exec() == QMessageBox::Ok;
}

} // namespace

namespace ExerciseMessages {

void readImpossible(QWidget *parent, const QString &detail)
{
    error(parent, QString::fromUtf8("Vérifier:\n- le nom du fichier,\n- l'état du lecteur."),
          QStringLiteral("Lecture impossible"), detail);
}

void fileMissing(QWidget *parent, const QString &path)
{
    error(parent,
          QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path) +
              QStringLiteral(" est introuvable"),
          QStringLiteral("Fichier absent"));
}

void fileUnusable(QWidget *parent, const QString &why)
{
    error(parent, why, QStringLiteral("Fichier inutilisable"));
}

void readError(QWidget *parent, const QString &detail)
{
    error(parent, QString::fromUtf8("Vérifier l'état du lecteur et le nom du fichier."),
          QStringLiteral("Erreur de lecture."), detail);
}

bool saveOutsideFolder(QWidget *parent, const QString &path, const QString &folder)
{
    // OK stays the default here, unlike discardTable and overwrite, where a plain Enter gives
    // false.
    return okCancel(parent,
                    QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path) +
                        QString::fromUtf8(" n'est pas dans le dossier de l'exercice (") +
                        QDir::toNativeSeparators(folder) +
                        QString::fromUtf8(").\nL'enregistrer quand même?"),
                    QString::fromUtf8("Enregistrer hors du dossier de l'exercice?"));
}

void writeError(QWidget *parent, const QString &path, const QString &reason)
{
    QString detail;
    // With no path the detail stays empty and the box shows only the general advice. A reason is
    // used only when a path is given.
    if (!path.isEmpty()) {
        detail = QStringLiteral("Le texte n'a pas pu être enregistré dans « %1 »")
                     .arg(QDir::toNativeSeparators(path));
        if (!reason.isEmpty())
            detail += QStringLiteral(": ") + reason;
        // The closing sentence follows any path, with or without a reason.
        detail += QStringLiteral(".\nUn fichier qui portait déjà ce nom n'a pas été modifié.");
    }
    error(parent, QString::fromUtf8("Vérifier l'état du lecteur et le nom du fichier."),
          QString::fromUtf8("Erreur d'écriture."), detail);
}

bool discardChanges(QWidget *parent)
{
    return okCancel(parent, QStringLiteral("Attention: perte des modifications du texte."),
                    QString::fromUtf8("Abandon des données?"));
}

bool discardTable(QWidget *parent)
{
    // Enter keeps the measurements.
    return okCancel(parent,
                    QString::fromUtf8("Attention: la correction remplace le tableau; ses mesures "
                                      "non enregistrées seront perdues."),
                    QString::fromUtf8("Abandon des données?"), QMessageBox::Cancel);
}

bool overwrite(QWidget *parent, const QString &path)
{
    // The default answer is Cancel, so Enter leaves the existing file as it is.
    return okCancel(parent,
                    QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path) +
                        QString::fromUtf8(" existe déjà.\nEcraser l'ancien?"),
                    QStringLiteral("Ecraser le fichier?"), QMessageBox::Cancel);
}

} // namespace ExerciseMessages
