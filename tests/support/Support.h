#pragma once
// Helpers shared by the tests: rendering widgets to images, pixel checks, and running
// a modal dialog's interaction from inside its event loop.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class QWidget;

// Renders Widget (and its children) into an RGB32 image of its size.
QImage RenderWidget(QWidget* Widget);
// The colour of a pixel as 0xRRGGBB, for readable expectations.
unsigned PixelRgb(const QImage& Image, int X, int Y);
// Runs Action on the next modal dialog that opens (of the given type, or any), from
// within that dialog's own event loop. Returns immediately; the action runs later.
void WhenModalOpens(std::function<void(QWidget* Dialog)> Action);
// A temporary directory for the current test (removed with the process).
QString TestTempDir();
// The bytes of a PNG file of W x H pixels all of Colour.
QByteArray FilledPng(QColor Colour, int W, int H);
// Saves Image under the directory named by ZENTAF_SHOT_DIR (if set) as Name.png.
void SaveShot(const QImage& Image, const QString& Name);

// A named pipe (FIFO) that nothing writes to, in the test's temporary folder unless Name
// is an absolute path. Opening it
// for reading in the ordinary way waits for a writer for ever; so that such a regression
// fails instead of hanging the tests, the pipe is opened for writing once Seconds have
// passed without Release(), and again every tenth of a second after that, which lets a
// waiting reader go on; Fired() then turns true.
class TFifo {
public:
  explicit TFifo(const QString& Name, int Seconds = 20);
  ~TFifo();
  TFifo(const TFifo&) = delete;
  TFifo& operator=(const TFifo&) = delete;
  // The pipe's path; empty when it could not be made.
  const QString& Path() const { return FPath; }
  // Stops the guard; true when it had to let a waiting reader go.
  bool Release();
  bool Fired() const { return FFired; }

private:
  QString FPath;
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FReleased = false;
  std::atomic<bool> FFired = false;
  std::thread FGuard;
};

// Real mouse events sent to a widget, with the buttons held stated explicitly.
namespace Mouse {
void Press(QWidget* W, QPoint P, Qt::MouseButton B = Qt::LeftButton, Qt::KeyboardModifiers M = Qt::NoModifier);
void Move(QWidget* W, QPoint P, Qt::MouseButtons Held = Qt::LeftButton, Qt::KeyboardModifiers M = Qt::NoModifier);
void Release(QWidget* W, QPoint P, Qt::MouseButton B = Qt::LeftButton, Qt::KeyboardModifiers M = Qt::NoModifier);
// Press, release, double-click and release, as a real double-click arrives.
void DoubleClick(QWidget* W, QPoint P);
// Press at From, move in Steps steps to To, release there.
void Drag(QWidget* W, QPoint From, QPoint To, int Steps = 4, Qt::KeyboardModifiers M = Qt::NoModifier);
void Click(QWidget* W, QPoint P, Qt::KeyboardModifiers M = Qt::NoModifier);
} // namespace Mouse
