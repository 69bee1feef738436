#pragma once

#include <functional>

class CDocument;
class CMDIChildWnd;
class CView;
class QWidget;

// How a template makes its document, frame and first view.
using DocumentFactory = std::function<CDocument*()>;
using FrameFactory = std::function<CMDIChildWnd*()>;
using ViewFactory = std::function<CView*(QWidget* pParent)>;

// A factory that makes a T with new, for any of the three above:
// RuntimeClass<CSkyloomDoc>(), RuntimeClass<CSkyloomView>().
template <class T> auto RuntimeClass()
{
    return [](auto... args) -> T* { return new T(args...); };
}

// What a new frame builds its views from: the document they show and the
// class of its first view.
struct CCreateContext
{
    CDocument* m_pCurrentDoc = nullptr;
    ViewFactory m_pNewViewClass;
};
