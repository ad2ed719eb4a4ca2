#pragma once

namespace ardcard {
class Card;
}

namespace ardcard::app {

struct Arguments;

// `ardcard --statements LIST --out DIR [--pdf]`: for each account of the
// list, shows it on the placed card, fetches its lines and writes its
// statement (statement-KEY.htm, or .pdf) into DIR, printing one line per
// account: "KEY NAME: N lines -> FILE" on standard output, or the failure
// ("KEY: no such account") on standard error. Returns the exit status: 0
// when every statement was written, 1 when any was not.
int RunStatements(Card& card, const Arguments& args);

} // namespace ardcard::app
