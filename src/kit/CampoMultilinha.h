#pragma once
// The multi-line fields of the program (a description, an observation, a note) are left by the
// keyboard as every other field is: Tab moves on and Shift+Tab back, never typing a tab into the
// text; Ctrl+Tab (and Ctrl+Shift+Tab) turn the page of the tabs the field sits in, and move on
// as Tab does where it sits in none. Enter keeps its line break. The kit sets this for the whole
// application when it starts, for every editable QPlainTextEdit and QTextEdit.
