#pragma once
// The registration of the store's production terminals (CADTRP): the checks a terminal must pass
// before it is saved, the save itself (an insert moves to the next free code when another terminal
// took the typed one), and the delete, refused while routing rows, another terminal or a sale
// terminal still use it. Widget-free: the screen shows the message and focuses the field.
#include <QString>
#include <optional>

namespace CadTRP {

// The layouts of a display, in the order of the screen's list.
enum class Tipo { PorPedido, PorArea, Todos, PorAreaPedido, Consolidado };
QChar LetraTipo(Tipo t);
Tipo TipoDaLetra(QChar c);

struct Dados
{
    int TRP_CODIGO = 0;
    QString TRP_DESCRICAO;
    int TRP_CODIGO_CONTROLE = 0;       // 0: none (stored NULL)
    int TRP_CODIGO_CONTINGENCIA = 0;   // 0: none
    Tipo tipo = Tipo::PorPedido;
    int areas = 0;                     // "A": 1..4; "M": 8 or 12; others: none
    bool mudarCor = false;
    int mudarCorTempo = 0;
    bool ocultarPedido = false;
    int ocultarPedidoTempo = 0;
    bool regTempoProducao = true;
    int pdvArea[4] = {0, 0, 0, 0};
    bool enviarPainelSenha = false;
    int PNL_CODIGO = 0;
    bool takeoutPronto = false, takeoutEntregue = false, takeoutProntoAuto = false, takeoutEntregueAuto = false;
};

// What refused a save: the message and the field it concerns.
enum class Campo { Nenhum, MudarCorTempo, OcultarTempo, Controle, Contingencia, Area1, Area2, Area3, Area4, Painel };
struct Recusa
{
    QString mensagem;
    Campo campo = Campo::Nenhum;
};

// The checks of a save, in the screen's order; nothing when the terminal may be saved.
std::optional<Recusa> Validar(int loja, const Dados &d);

// The areas a layout stores (TRP_QTDEAREA): NULL (0 here) for the layouts without areas.
int QtdeAreas(const Dados &d);

// The name of a terminal of the store; nothing when it is not registered.
std::optional<QString> NomeTRP(int loja, int codigo);
// The name of a sale terminal of the store; nothing when it is not registered.
std::optional<QString> NomePDV(int loja, int codigo);
// The name of an order-number panel of the store; nothing when it is not registered.
std::optional<QString> NomePainel(int loja, int codigo);

// Whether this database registers order-number panels at all.
bool PaineisRegistrados();

// Reads a terminal; nothing when it is not registered (or could not be read: shown).
std::optional<Dados> Carregar(int loja, int codigo);

// Inserts (moving to the next free code while the code is taken, then raising the code counter)
// or updates the terminal; the code stored, 0 when it failed (shown). Audit log: module 33.
int Gravar(int loja, const Dados &d, bool inserir);

// Deletes the terminal unless something uses it (MensagemFK); then the code counter goes back to
// the highest code left. True when deleted.
bool Excluir(int loja, int codigo, const QString &descricao);

} // namespace CadTRP
