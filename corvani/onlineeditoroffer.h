/*
    One online job editor that a task plug-in's metadata offers: the plug-in
    file, the keyword under which its factory makes the editor and the
    editor's name for display.
*/

#ifndef ONLINEEDITOROFFER_H
#define ONLINEEDITOROFFER_H

#include <QString>

struct onlineEditorOffer {
    /// The file of the plug-in whose metadata lists the editor.
    QString fileName;
    /// The keyword under which that plug-in's factory makes the editor.
    QString pluginKeyword;
    /// The editor's name, translated for display.
    QString name;
};

#endif
