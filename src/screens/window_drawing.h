// The main window's one device context is shared by the window's thread and the comparison worker.
// Every drawing on it selects its brush, pen or text colour and puts the previous one back; two
// drawings that overlap would leave one thread's object selected in the context (so that it can no
// longer be deleted) and draw with the other's colours. Each drawing therefore runs between
// BeginWindowDrawing and EndWindowDrawing, which let one thread draw at a time. No drawing waits
// for the other thread while it holds the context (the result screen lets go of it while the
// buttons repaint), so each wait is as short as one drawing.
#pragma once

// Waits until no other thread draws on the window, then marks it as drawing.
void BeginWindowDrawing();

void EndWindowDrawing();
