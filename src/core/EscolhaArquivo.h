#pragma once
// Choosing a file or a folder on this computer (a picture, a certificate, where a PDF or an export
// goes). Core has no widgets: the screen kit fills the hook at start with the program's own file
// dialog, which opens inside the program's frame over the dimmed screen, belongs to the window at
// work and gives the keyboard back to the field that had it. Without a provider nothing is chosen.
#include "core/Gancho.h"

#include <QString>

namespace Untfuncoes {

struct PedidoArquivo
{
    enum class Tipo { Abrir, Salvar, Pasta };
    Tipo tipo = Tipo::Abrir;
    QString titulo;
    QString inicial; // the folder, or the file, the dialog starts on
    QString filtro{}; // "Imagens (*.png *.jpg);;PDF (*.pdf)"
    bool confirmarSobrescrita = true; // saving over an existing file asks first
};

struct GanchosArquivo
{
    static constexpr const char *Registro = "GanchosArquivo";
    // The path chosen, empty when the operator gave up.
    Gancho<QString(const PedidoArquivo &pedido)> escolher{Registro, "escolher"};
    static GanchosArquivo &instancia();
};

// The path chosen, empty when the operator gave up (or nobody filled the hook).
QString EscolherArquivo(const PedidoArquivo &Pedido);
QString AbrirArquivo(const QString &Titulo, const QString &Inicial = {}, const QString &Filtro = {});
QString SalvarArquivo(const QString &Titulo, const QString &Inicial = {}, const QString &Filtro = {},
                      bool ConfirmarSobrescrita = true);
QString EscolherPasta(const QString &Titulo, const QString &Inicial = {});

} // namespace Untfuncoes
