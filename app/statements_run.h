#pragma once

namespace ardcard {
class Card;
namespace host {
class MessageRecorder;
}
} // namespace ardcard

namespace ardcard::app {

struct Arguments;

// `ardcard --statements LIST --out DIR [--pdf]`: for each account of the
// list, shows it on the placed card, fetches its lines and writes its
// statement (statement-KEY.htm, or .pdf) into DIR, printing one line per
// account: "KEY NAME: N lines -> FILE" on standard output, or the failure
// ("KEY: no such account") on standard error. An account whose fetch showed
// a message (a company that could not be read) gets no statement: its
// lines would be short. Returns the exit status: 0 when every statement was
// written, 1 when any was not.
int RunStatements(Card& card, const Arguments& args, const host::MessageRecorder& messages);

} // namespace ardcard::app
