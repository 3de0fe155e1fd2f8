#pragma once
// The progress bar of a bulk change: "Aguarde, processando..." with the rows done, and a
// "Cancelar" that stops the change before it is committed (nothing of it is then written).
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

class ProgressoLote
{
public:
    explicit ProgressoLote(QWidget *pai);
    ~ProgressoLote();
    // The callback the bulk saves take.
    std::function<bool(int feito, int total)> callback();

private:
    std::unique_ptr<QProgressDialog> m_dialogo;
};
