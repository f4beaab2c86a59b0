// The platform's classes checked against the pieces the window and start-up use of them.
#include "vcl/core/contract.h"
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/richedit.h"

namespace vcl {

static_assert(SendsEvents<TEdit>, "TEdit must be a TObject");
static_assert(HasText<TEdit>, "TEdit needs Text() and SetText(const String &)");
static_assert(TakesFocus<TEdit>, "TEdit needs SetFocus()");
static_assert(HasExitEvent<TEdit>, "TEdit needs a TNotifyEvent OnExit");
static_assert(IsDesigned<TEdit>,
              "TEdit needs SetName, SetFont(face, points), SetBounds, SetHint, SetAccessibleName");

static_assert(SendsEvents<TButton>, "TButton must be a TObject");
static_assert(HasClickEvent<TButton>, "TButton needs a TNotifyEvent OnClick");
static_assert(
    IsDesigned<TButton>,
    "TButton needs SetName, SetFont(face, points), SetBounds, SetHint, SetAccessibleName");
static_assert(HasDesignedText<TButton>, "TButton needs SetText(const String &)");

static_assert(SendsEvents<TLabel>, "TLabel must be a TObject");
static_assert(IsDesigned<TLabel>,
              "TLabel needs SetName, SetFont(face, points), SetBounds, SetHint, SetAccessibleName");
static_assert(HasDesignedText<TLabel>, "TLabel needs SetText(const String &)");

static_assert(SendsEvents<TRichEdit>, "TRichEdit must be a TObject");
static_assert(HasColouredLines<TRichEdit>,
              "TRichEdit needs Clear(), SetSelColor(TColor) and AddLine(const String &)");
static_assert(HasLineRemarks<TRichEdit>, "TRichEdit needs a TLineRemark LineRemark");
static_assert(IsDesigned<TRichEdit>, "TRichEdit needs SetName, SetFont(face, points), SetBounds, "
                                     "SetHint, SetAccessibleName");
static_assert(HasReadOnly<TRichEdit>, "TRichEdit needs SetReadOnly(bool)");

static_assert(IsForm<TForm, TWinControl>, "TForm must be a TObject made with a TWinControl parent");
static_assert(Announces<TForm>, "TForm needs Announce(const String &)");
static_assert(
    IsDesignedForm<TForm, TWinControl>,
    "TForm needs SetName, SetClientSize, SetDesignedPosition, SetFormFont, SetCaption and "
    "SetTabOrder({controls})");
static_assert(RunsForms<TApplication, TForm>,
              "TApplication needs (argc, argv), SetDesktopId, Initialize, CreateForm, Run and "
              "MainForm");

} // namespace vcl
