#pragma once
// Driving the real program on a real X server (Xvfb) with xdotool, as a user would.
#include <QString>
#include <QStringList>

// Runs xdotool on a display; its output, trimmed.
QString Xdotool(const QString& Server, const QStringList& Args);
// The first visible window whose name matches Pattern exactly, waiting for it; empty
// when none came.
QString WaitForWindow(const QString& Server, const QString& Pattern, int TimeoutMs = 30000);
// Gives a window the keyboard and types keys into it ("ctrl+a", "Delete", "Return").
void Type(const QString& Server, const QString& Window, const QStringList& Keys);
