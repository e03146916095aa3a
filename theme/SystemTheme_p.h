#pragma once
// The "System" theme: a theme made at run time from the desktop's palette, offered by the theme
// manager after the themes of the file. The desktop's window colour decides light or dark, its
// highlight is the accent. Its pictures go into the pictures' folder under names of their own
// ("System-<recipe digest>-<member>.png", the double size beside it with "@2x"; a recipe the theme
// editor wears in its place goes under its own name, made path-safe), written through
// the folder held open as the loader's are: a link or anything but a file of ours at a name is
// neither followed nor used. The themes file and its index never hold it.

#include "ThemeCatalogue.h"
#include "ThemeMaker_p.h"

#include <QPalette>
#include <QString>
#include <QStringList>

namespace corvane::SystemTheme {

// The theme's name as the chooser lists it.
QString name();

// The recipe a desktop palette gives.
ThemeMaker::Recipe recipe(const QPalette &desktop);
// A short digest of everything the recipe draws from: the part of the file names that changes
// with the colours.
QString digest(const ThemeMaker::Recipe &recipe);

struct Made {
    ThemeRecord record;
    QStringList reports; // what could not be written or used, for the manager to log
};
// The theme of recipe, named as the recipe (System when it has no name), its pictures placed in
// folder (none when folder is empty or unusable).
Made make(const ThemeMaker::Recipe &recipe, const QString &folder);

// The drawing of recipe, as make() places it: the last one is kept per process, so asking for it
// before or after make() draws it once.
const ThemeMaker::Drawn &drawing(const ThemeMaker::Recipe &recipe);

// Removes the pictures make() placed in folder for recipe: the files of ours under its names (a
// link or anything else at such a name stays). For a recipe no longer worn; returns how many went.
int discard(const ThemeMaker::Recipe &recipe, const QString &folder);

// How many themes make() has built in this process.
int makeCount();

} // namespace corvane::SystemTheme
