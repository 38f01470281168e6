#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"

class GameObject;
class Image;
class Text;
struct Sprite;

// Pages through the tutorial pictures. The page is kept when the tutorial is closed, so it
// reopens where the player left it. Each page may come with its caption and with its own
// illustration objects, shown only while the page is.
class Tutorial : public Script {
public:
    std::vector<const Sprite*> sprites;
    Image* image = nullptr;
    int i = 0;
    // A page's caption, a line per text ("\n" between lines).
    std::vector<std::string> captions;
    std::vector<Text*> captionLines;
    std::vector<GameObject*> pages;
    Text* pageNumber = nullptr;

    void Next();
    void Back();
    void Close();
    int PageCount() const { return static_cast<int>(sprites.size()); }
    // Shows page i: its picture, caption, illustration and number.
    void Show();
};
