#pragma once
// Driving the real program on a real X server (Xvfb) with xdotool, as a user would.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

// Runs xdotool on a display; its output, trimmed.
QString Xdotool(const QString& Server, const QStringList& Args);
// The first visible window whose name matches Pattern exactly, waiting for it; empty
// when none came.
QString WaitForWindow(const QString& Server, const QString& Pattern, int TimeoutMs = 30000);
// Gives a window the keyboard and types keys into it ("ctrl+a", "Delete", "Return").
void Type(const QString& Server, const QString& Window, const QStringList& Keys);
// Starts Xvfb in Server on a display numbered from Base and the process id (so that test
// runs side by side do not meet) and waits until it answers; the display's name, or empty
// when the server did not start or answer.
QString StartXServer(QProcess& Server, int Base);
// The environment of a designer shown on Server, keeping its settings and data in Home.
QProcessEnvironment DesignerEnvironment(const QString& Server, const QString& Home);
