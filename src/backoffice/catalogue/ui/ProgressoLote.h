#pragma once
// The progress bar of a bulk change: "Aguarde, processando..." with the rows done, and a
// "Cancelar" that stops the change before it is committed (nothing of it is then written). It
// shows inside the program's frame, over the screen that started the change.
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class DialogoMendro;
class QProgressBar;
class QWidget;

class ProgressoLote
{
public:
    explicit ProgressoLote(QWidget *pai);
    ~ProgressoLote();
    // The callback the bulk saves take.
    std::function<bool(int feito, int total)> callback();

private:
    std::unique_ptr<DialogoMendro> m_moldura;
    QProgressBar *m_barra = nullptr;
    bool m_cancelado = false;
    QElapsedTimer m_relogio;
};
