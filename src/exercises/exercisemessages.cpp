#include "exercises/exercisemessages.h"

#include <QDir>
#include <QMessageBox>

namespace {

void error(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool okCancel(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

} // namespace

namespace ExerciseMessages {

void readImpossible(QWidget *parent)
{
    error(parent, QString::fromUtf8("Vérifier:\n- le nom du fichier,\n- l'état du lecteur."),
          QStringLiteral("Lecture impossible"));
}

void fileMissing(QWidget *parent, const QString &path)
{
    error(parent,
          QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path) +
              QStringLiteral(" est introuvable"),
          QStringLiteral("Fichier absent"));
}

void readError(QWidget *parent)
{
    error(parent, QString::fromUtf8("Vérifier l'état du lecteur et le nom du fichier."),
          QStringLiteral("Erreur de lecture."));
}

void writeError(QWidget *parent)
{
    error(parent, QString::fromUtf8("Vérifier l'état du lecteur et le nom du fichier."),
          QString::fromUtf8("Erreur d'écriture."));
}

bool discardChanges(QWidget *parent)
{
    return okCancel(parent, QStringLiteral("Attention: perte des modifications du texte."),
                    QString::fromUtf8("Abandon des données?"));
}

bool overwrite(QWidget *parent, const QString &path)
{
    return okCancel(parent,
                    QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path) +
                        QString::fromUtf8(" existe déjà.\nEcraser l'ancien?"),
                    QStringLiteral("Ecraser le fichier?"));
}

} // namespace ExerciseMessages
