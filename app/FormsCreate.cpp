// Creating and deleting the program's windows, in their fixed order.
#include "Forms.h"

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"

void CreateWindows(TForm1* mainWindow)
{
    Form1 = mainWindow;
    Capture = new TCapture();
    Form6 = new TForm6();
    Form7 = new TForm7();
    Form4 = new TForm4();
    // Form1 is dereferenced here and again at the end, so mainWindow must not be null.
    Form2 = new TForm2(Form1->OpenDialog1, Form1->SaveDialog1);
    MoveList = new TMoveList();
    Form8 = new TForm8();
    Form9 = new TForm9();
    Form10 = new TForm10();
    Form11 = new TForm11();
    Form12 = new TForm12();
    // Comes last because ConnectWindows skips a window whose handle is still null.
    Form1->ConnectWindows();
}

namespace {
// Takes the handle by reference, so the global itself becomes null. Deleting null does nothing, so
// DestroyWindows may run twice or after only some windows were built.
template <typename T> void Release(T*& window)
{
    delete window;
    window = nullptr;
}
} // namespace

void DestroyWindows()
{
    Release(Form12);
    Release(Form11);
    Release(Form10);
    Release(Form9);
    Release(Form8);
    Release(MoveList);
    Release(Form2);
    Release(Form4);
    Release(Form7);
    Release(Form6);
    Release(Capture);
    Release(Form1);
}
