#pragma once
// The callout text settings of the open release's drawing: calloutitems
// (item 1 the callout text height) and the text height cadopt029.
namespace cad {

// Puts the callout text height cadopt029 into item 1 of calloutitems. With
// noquestions clear the height and width factor are asked; that comes with
// the callout settings, so nothing is done then.
void cadtextsizeask(bool noquestions, bool secondflag);
// The same, saying whether the user cancelled a question. A drawing whose
// settings hold no text height yet takes cadopt029.
void cadtextsizeask(bool noquestions, bool secondflag, bool& cancelled);

}  // namespace cad
