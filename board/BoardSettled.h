#pragma once

// Who hears that the board has fallen, refilled and collected its eggs: the play controller.
// The board knows only this face of the layer above it.
class BoardSettled {
public:
    virtual void FinishProcessing() = 0;

protected:
    ~BoardSettled() = default;
};
