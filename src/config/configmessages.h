#pragma once

#include <QString>

// The messages of the configuration commands: a text and its box's title.
namespace ConfigMessages {

struct Message
{
    const char16_t *text;
    const char16_t *title;
    QString textString() const { return QString::fromUtf16(text); }
    QString titleString() const { return QString::fromUtf16(title); }
};

// Load.
inline constexpr Message NotConfiguration{u"Ce fichier ne correspond pas à cette application",
                                          u"Fichier non valide"};
inline constexpr Message ReadFailure{u"Lecture impossible sur disque",
                                     u"Erreur lors du chargement du fichier"};
// Open dialog.
inline constexpr Message NoSuchFile{u"Nom de fichier incorrect ou chemin non valide",
                                    u"impossible d'ouvrir ce fichier"};
// Save.
inline constexpr Message NoName{u"Il faut donner un nom au fichier!", u"Enregistrement impossible"};
inline constexpr Message Overwrite{u"Ecraser le fichier existant?", u"Ce fichier existe déjà!"};
inline constexpr Message WriteFailure{u"Ecriture impossible sur disque",
                                      u"Enregistrement impossible"};

// The main window's caption once a configuration is loaded or saved.
inline constexpr char16_t CaptionPrefix[] = u"Veruruzi Zuziva - ";

} // namespace ConfigMessages
