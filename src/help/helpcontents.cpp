/*
 * Lists the two help books' contents, builds the resource URLs of their pages, tells which book a
 * URL belongs to and the matching window title, and maps class names to guide pages. pages()
 * returns a fresh list in reading order each time, where level 1 marks a section of the level-0
 * page listed just before it. url() and home() both prefix kRoot, and bookOf() looks at the URL's
 * path alone. pageForClass() scans a fixed table and returns an empty string when no name matches.
 */
#include "help/helpcontents.h"

namespace {

// Root shared by url() and home(): every path in this file is relative to it, so
// "guide/tableau.html" becomes "qrc:/help/guide/tableau.html".
const QString kRoot = QStringLiteral("qrc:/help/");

} // namespace

void HelpContents::loadResources()
{
    // The initialiser of a function-local static runs once, so the resources are registered on the
    // first call only and later calls do nothing.
    static const bool loaded = []() {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)loaded;
}

// Any book other than Course gets the guide's list. A section entry carries its page's path plus
// an anchor, and must follow the page it belongs to.
QList<HelpContents::Page> HelpContents::pages(Book book)
{
    if (book == Book::Course)
        return {
            {QStringLiteral("cours/index.html"), QStringLiteral("Sommaire du cours"), 0},
            {QStringLiteral("cours/modele.html"), QStringLiteral("Le modèle du gaz parfait"), 0},
            {QStringLiteral("cours/grandeurs.html"), QStringLiteral("Grandeurs et unités"), 0},
            {QStringLiteral("cours/loi.html"), QStringLiteral("La loi des gaz parfaits"), 0},
            {QStringLiteral("cours/loi.html#exemple"), QStringLiteral("Exemple résolu"), 1},
            {QStringLiteral("cours/boyle-mariotte.html"), QStringLiteral("Loi de Boyle-Mariotte"), 0},
            {QStringLiteral("cours/gay-lussac.html"), QStringLiteral("Pression et température"), 0},
            {QStringLiteral("cours/charles.html"), QStringLiteral("Volume et température"), 0},
            {QStringLiteral("cours/avogadro.html"), QStringLiteral("Loi d'Avogadro"), 0},
            {QStringLiteral("cours/exercices.html"), QStringLiteral("Faire les exercices"), 0},
            {QStringLiteral("cours/limites.html"), QStringLiteral("Les limites du modèle"), 0},
        };
    return {
        {QStringLiteral("guide/index.html"), QStringLiteral("Présentation"), 0},
        {QStringLiteral("guide/fenetre.html"), QStringLiteral("La fenêtre principale"), 0},
        {QStringLiteral("guide/fenetre.html#figure"), QStringLiteral("La figure"), 1},
        {QStringLiteral("guide/fenetre.html#barre"), QStringLiteral("La barre de boutons"), 1},
        {QStringLiteral("guide/tableau.html"), QStringLiteral("Le tableau de valeurs"), 0},
        {QStringLiteral("guide/tableau.html#saisie"), QStringLiteral("Saisir des valeurs"), 1},
        {QStringLiteral("guide/tableau.html#lignes"), QStringLiteral("Les lignes"), 1},
        {QStringLiteral("guide/tableau.html#formats"), QStringLiteral("Les formats"), 1},
        {QStringLiteral("guide/tableau.html#colonnes"), QStringLiteral("Les colonnes"), 1},
        {QStringLiteral("guide/tableau.html#calcul"), QStringLiteral("Calculer une colonne"), 1},
        {QStringLiteral("guide/tableau.html#suites"), QStringLiteral("Suites arithmétiques"), 1},
        {QStringLiteral("guide/tableau.html#tri"), QStringLiteral("Trier"), 1},
        {QStringLiteral("guide/calculatrice.html"), QStringLiteral("La calculatrice"), 0},
        {QStringLiteral("guide/graphe.html"), QStringLiteral("Le graphe"), 0},
        {QStringLiteral("guide/configurations.html"), QStringLiteral("Les configurations"), 0},
        {QStringLiteral("guide/exercices.html"), QStringLiteral("Les exercices"), 0},
        {QStringLiteral("guide/exercices.html#rediger"), QStringLiteral("Préparer un exercice"), 1},
        {QStringLiteral("guide/impression.html"), QStringLiteral("Copier et imprimer"), 0},
        {QStringLiteral("guide/clavier.html"), QStringLiteral("Raccourcis clavier"), 0},
        {QStringLiteral("guide/messages.html"), QStringLiteral("Les messages"), 0},
        {QStringLiteral("guide/aide.html"), QStringLiteral("Utiliser cette aide"), 0},
    };
}

// The path is not checked: an empty one gives the root itself, and a fragment is kept, so
// "cours/loi.html#exemple" gives "qrc:/help/cours/loi.html#exemple".
QUrl HelpContents::url(const QString &path)
{
    return QUrl(kRoot + path);
}

QUrl HelpContents::home(Book book)
{
    // The same paths as the first entry of each book's pages() list.
    return url(book == Book::Course ? QStringLiteral("cours/index.html")
                                    : QStringLiteral("guide/index.html"));
}

HelpContents::Book HelpContents::bookOf(const QUrl &url)
{
    // The path of qrc:/help/cours/loi.html is "/help/cours/loi.html", which contains "/cours/".
    // Any other URL, empty or external ones included, counts as the guide.
    return url.path().contains(QLatin1String("/cours/")) ? Book::Course : Book::Guide;
}

QString HelpContents::windowTitle(Book book)
{
    return book == Book::Course ? QStringLiteral("Cours : le gaz parfait")
                                : QStringLiteral("Aide de Veruruzi Zuziva");
}

QString HelpContents::pageForClass(const QString &className)
{
    // Exact, case-sensitive names; the first match wins. Several classes may share a page, and
    // some pages carry an anchor for a section.
    static const struct
    {
        const char *className;
        const char *page;
    } pagesByClass[] = {
        {"Machine", "guide/calculatrice.html"},
        {"grapheur", "guide/graphe.html"},
        {"ouvrir", "guide/configurations.html#ouvrir"},
        {"enregistrer", "guide/configurations.html#enregistrer"},
        {"Fichexo", "guide/exercices.html#navigateur"},
        {"confimp", "guide/impression.html#imprimer"},
        {"menuf", "guide/impression.html"},
        {"fnblignes", "guide/tableau.html#lignes"},
        {"Formatdonnees", "guide/tableau.html#formats"},
        {"arith", "guide/tableau.html#suites"},
        {"avancalc", "guide/tableau.html#calcul"},
        {"ValueGrid", "guide/tableau.html"},
        {"TablePanel", "guide/tableau.html"},
        {"TextPanel", "guide/exercices.html"},
        {"SimulationView", "guide/fenetre.html#figure"},
        {"feuilleP", "guide/fenetre.html"},
        {"HelpWindow", "guide/aide.html"},
    };
    // Linear scan over the whole table. Callers test the result with isEmpty(), so no match must
    // stay an empty string.
    for (const auto &entry : pagesByClass)
        if (className == QLatin1String(entry.className))
            return QString::fromLatin1(entry.page);
    return {};
}
