#pragma once
// The events through which a surface asks the application to make, free and format
// objects, reports selection and pointer position, and finds where its changes are recorded.
#include <QString>

#include <functional>

class TDesignObject;
class TDesignSurface;
class TChangeRecorder;

using TCreateObjectEvent = std::function<void(TDesignSurface* Sender, TDesignObject*& NewObj)>;
using TCreateObjectByNameEvent =
    std::function<void(TDesignSurface* Sender, const QString& ClassName, TDesignObject*& NewObj)>;
using TDeleteObjectEvent = std::function<void(TDesignSurface* Sender, TDesignObject*& NewObj)>;
using TSetDefaultsEvent = std::function<void(TDesignSurface* Sender, TDesignObject* DesignObject)>;
using TGetUndoManagerEvent = std::function<void(TDesignSurface* Sender, TChangeRecorder*& Manager)>;
using TShowPositionEvent = std::function<void(TDesignSurface* Sender, int X, int Y)>;
using TDesignContentEvent = std::function<void(TDesignSurface* Sender, TDesignObject* DesignObject)>;
using TNotifyEvent = std::function<void(TDesignSurface* Sender)>;
