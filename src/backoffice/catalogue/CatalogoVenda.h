#pragma once
// Services shared by the registrations of sale types, observations and touch-screen groups:
// the data version the terminals reload the catalogue by, inserts that move to the next free
// code, deletes that other rows may refuse, and the hand-over of availability changes to the
// online-ordering platform and the call centre. Widget-free: messages go through the prompter.
#include "core/Gancho.h"
#include "core/db/SqlValue.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace CatalogoVenda {

// The back-office query module for the time a screen is open: created when absent and freed
// on leaving when this scope created it.
class RetaguardaEscopo
{
public:
    RetaguardaEscopo();
    ~RetaguardaEscopo();
    RetaguardaEscopo(const RetaguardaEscopo &) = delete;
    RetaguardaEscopo &operator=(const RetaguardaEscopo &) = delete;

private:
    bool m_criado;
};

// Raises the current store's data-version counter (CONTROLE.VER_VERSAODADOS) by one, so that
// the terminals reload the catalogue.
void AtualizarVersaoDados();

// Runs the insert for `codigo` in a transaction of its own on the component; while the database
// answers with a duplicate key the code is raised by one and the insert repeated. The code stored,
// or 0 when the insert failed (the error has been shown).
int InserirComProximoCodigo(int codigo, const std::function<quint8(int codigo)> &inserir);

// Deletes in a transaction of its own on the main component. A row that other rows still use
// (a foreign key, or the database's "related" rule) shows MensagemFK and deletes nothing. True
// when deleted. That refusal is expected, so it is told once, in the user's words, as the
// registration base does for every screen; the engine's error box before it (its code and the
// constraint's name) would only add a second box saying the same. Other errors get that box.
bool ExcluirRegistro(const QString &sql, const SqlParams &params);

// Hand-over of a product's availability to the outside systems. Both hooks are born filled with
// the built-in way; an integration (or a test) replaces them.
struct Ganchos
{
    static constexpr const char *Registro = "CatalogoVenda::Ganchos";
    Ganchos();
    // The online-ordering platform's product-unavailability request, one line per product and
    // kind ("acao|produto|tipo"). Built in: the request is queued in the platform's outbox
    // (ZUNTFOODREQUISICAO) for the integration to send. True when queued or sent.
    Gancho<bool(const QStringList &linhas)> EnviRequProdIndi;
    // The call centre's product control file (action 1 unavailable, 0 available). Built in: the
    // file is written as the call-centre exchange expects it.
    Gancho<bool(int acao, int produto)> GerarArqCallCenterControleProduto;
    static Ganchos &instancia();
};

// Queues a product-unavailability request for the online-ordering platform: its body, with the
// store's platform codes, as the platform reads it.
bool EnviRequProdIndi(const QStringList &linhas);
// The body of that request.
QString CorpoRequProdIndi(const QStringList &linhas);
// Writes the call centre's product control file.
bool GerarArqCallCenterControleProduto(int acao, int produto);

} // namespace CatalogoVenda
