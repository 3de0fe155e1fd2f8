#pragma once
// The small progress window of a step that keeps the operator waiting (a connection test): the
// wait box with a bar, moved as the step goes on and closed on every way out.
#include <QString>

namespace Untfuncoes {

class JanelaProgresso
{
public:
    explicit JanelaProgresso(const QString &Titulo, int Percentual = 0);
    ~JanelaProgresso(); // closes the window
    // Moves the bar (0 to 100).
    void Posicionar(int Percentual);
    JanelaProgresso(const JanelaProgresso &) = delete;
    JanelaProgresso &operator=(const JanelaProgresso &) = delete;

private:
    QString m_titulo;
};

} // namespace Untfuncoes
