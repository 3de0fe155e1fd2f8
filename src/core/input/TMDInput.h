#pragma once
// Blocking the operator's keyboard and mouse around automatic device and database work, and the
// windows that are kept in front. Widgets are only named here; their headers stay in the .cpp.
#include <QStringList>
#include <memory>

class QWidget;

class TMDInput
{
public:
    TMDInput();
    ~TMDInput();
    TMDInput(const TMDInput &) = delete;
    TMDInput &operator=(const TMDInput &) = delete;

    // Swallows this program's keyboard and mouse events until the next unblock. Calls do not
    // nest: one unblock ends any number of blocks. Skipped when started with the word "Debbug".
    void BloquearTecladoMouse();
    // Harmless when nothing is blocked.
    void DesbloquearTecladoMouse();
    bool TecladoMouseBloqueado() const;

    // Started for debugging: the block is skipped. Set from the command line at the first block.
    bool bDebbug = false;
    static bool ArgumentosPedemDebbug(const QStringList &argumentos);

    // The windows brought back to the front every iIntervaloMantAberMs (3 seconds).
    void AddTela_MantAber(QWidget *tela);
    // Drops the last window added (nothing when the list is empty).
    void RemoTela_MantAber();
    int QtdeTelas_MantAber() const;
    // One round of the timer: raises every listed window still open.
    void ManterTelasAbertas();
    int iIntervaloMantAberMs = 3000;

private:
    struct Estado;
    std::unique_ptr<Estado> m_estadoInput;
};
