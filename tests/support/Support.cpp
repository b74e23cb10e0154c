/*
 * Test helpers that render widgets to images, read pixels, run an action once a modal dialog
 * opens, save screenshots, send synthetic mouse events and guard a FIFO. The mouse helpers all go
 * through Send. Click, DoubleClick and Drag are built from Press, Move and Release. TFifo makes
 * its pipe in the one shared TestTempDir. Its constructor starts a guard thread, and Release,
 * which the destructor also calls, stops and joins that thread before the pipe is unlinked.
 */
#include "support/Support.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QImage RenderWidget(QWidget* Widget)
{
  QImage image(Widget->size(), QImage::Format_RGB32);
  // Magenta marks any pixel the widget leaves unpainted.
  image.fill(Qt::magenta);
  Widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
  return image;
}

// Drops the alpha byte, e.g. 0xFF00FF00 becomes 0x00FF00.
unsigned PixelRgb(const QImage& Image, int X, int Y) { return Image.pixel(X, Y) & 0xFFFFFFu; }

void WhenModalOpens(std::function<void(QWidget* Dialog)> Action)
{
  // Polling is needed because the dialog's exec blocks the caller, so the timeout runs inside the
  // modal's own event loop.
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, Action = std::move(Action)]() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      Action(modal);
    }
  });
  timer->start();
}

QString TestTempDir()
{
  // Static, so every test in the process shares one directory, made on the first call.
  static QTemporaryDir dir;
  return dir.path();
}

void SaveShot(const QImage& Image, const QString& Name)
{
  const QString dir = qEnvironmentVariable("ZENTAF_SHOT_DIR");
  if (dir.isEmpty())
    return;
  QDir().mkpath(dir);
  Image.save(dir + QStringLiteral("/") + Name + QStringLiteral(".png"));
}

namespace {
void Send(QWidget* W, QEvent::Type T, QPoint P, Qt::MouseButton B, Qt::MouseButtons Held, Qt::KeyboardModifiers M)
{
  const QPointF local(P);
  // The global position is mapped from the widget, so handlers that read either position agree.
  QMouseEvent e(T, local, W->mapToGlobal(local), B, Held, M);
  QApplication::sendEvent(W, &e);
}
} // namespace

namespace Mouse {
void Press(QWidget* W, QPoint P, Qt::MouseButton B, Qt::KeyboardModifiers M)
{
  Send(W, QEvent::MouseButtonPress, P, B, B, M);
}

void Move(QWidget* W, QPoint P, Qt::MouseButtons Held, Qt::KeyboardModifiers M)
{
  Send(W, QEvent::MouseMove, P, Qt::NoButton, Held, M);
}

void Release(QWidget* W, QPoint P, Qt::MouseButton B, Qt::KeyboardModifiers M)
{
  Send(W, QEvent::MouseButtonRelease, P, B, Qt::NoButton, M);
}

void DoubleClick(QWidget* W, QPoint P)
{
  Press(W, P);
  Release(W, P);
  // A real second press arrives as a double-click event.
  Send(W, QEvent::MouseButtonDblClick, P, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  Release(W, P);
}

void Drag(QWidget* W, QPoint From, QPoint To, int Steps, Qt::KeyboardModifiers M)
{
  Press(W, From, Qt::LeftButton, M);
  for (int i = 1; i <= Steps; ++i)
    Move(W, From + (To - From) * i / Steps, Qt::LeftButton, M);
  Release(W, To, Qt::LeftButton, M);
}

void Click(QWidget* W, QPoint P, Qt::KeyboardModifiers M)
{
  Press(W, P, Qt::LeftButton, M);
  Release(W, P, Qt::LeftButton, M);
}
} // namespace Mouse

TFifo::TFifo(const QString& Name, int Seconds)
{
  const QString path = QDir::isAbsolutePath(Name) ? Name : TestTempDir() + u'/' + Name;
  ::unlink(QFile::encodeName(path).constData());
  if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
    return;
  FPath = path;
  FGuard = std::thread([this, Seconds] {
    std::unique_lock<std::mutex> lock(FMutex);
    std::chrono::milliseconds wait = std::chrono::seconds(Seconds);
    while (!FWake.wait_for(lock, wait, [this] { return FReleased; })) {
      // A reader waits in open: a writer that comes and goes at once lets it see the end.
      FFired = true;
      // O_NONBLOCK keeps this open from blocking when no reader waits; that failure is ignored.
      const int fd = ::open(QFile::encodeName(FPath).constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0)
        ::close(fd);
      wait = std::chrono::milliseconds(100);
    }
  });
}

TFifo::~TFifo()
{
  Release();
  // Release has already joined the thread, so nothing reopens the path after the unlink.
  if (!FPath.isEmpty())
    ::unlink(QFile::encodeName(FPath).constData());
}

bool TFifo::Release()
{
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FReleased = true;
  }
  FWake.notify_all();
  if (FGuard.joinable())
    FGuard.join();
  return FFired;
}

QByteArray FilledPng(QColor Colour, int W, int H)
{
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(Colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed save marks the test failed but still returns the bytes, which may be empty.
  EXPECT_TRUE(img.save(&buffer, "PNG"));
  return bytes;
}
