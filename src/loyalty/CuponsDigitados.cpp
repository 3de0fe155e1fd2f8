/*
 * Takes a typed code through lookup, online fetch when it is unknown, validation and a row lock
 * before the coupon enters cdsCupomFidelidade. The list entry owns the lock, so removing the entry
 * frees the row, while writing the coupon's state commits the lock's own transaction. From there
 * Retirar hands the waiting coupons to its caller, or Estacionar parks them in cdsCupoFideLanc
 * without a lock, to be freed later by CancLancCupoFide. The map of holds lets AlterarStatusCupom
 * find an open lock from the coupon number.
 */
#include "loyalty/CuponsDigitados.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "loyalty/WsCupomPromocional.h"
#include "core/db/TMDDatabase.h"

#include <map>
#include <tuple>

namespace {

// Assigning the column to itself changes no data, yet the database still locks the row for as long
// as the transaction stays open.
const QString kTravarCupom = QStringLiteral("UPDATE CADPROMOCAOCUPOM SET CUP_CONSUMIDO = CUP_CONSUMIDO WHERE LOJ_CODIGO = :LOJ AND "
                                            "CUP_CONTROLE = :CUP");
const QString kGravarCupom = QStringLiteral("UPDATE CADPROMOCAOCUPOM SET CUP_CONSUMIDO = :SIT WHERE LOJ_CODIGO = :LOJ AND "
                                            "CUP_CONTROLE = :CUP");

// The holds of this process, by connection, store and coupon.
using ChaveTrava = std::tuple<const FbAttachment *, int, int>;
// The pointers do not own the holds: a hold enters itself on construction and leaves in soltar, so
// an entry lasts no longer than its lock.
std::map<ChaveTrava, TravaCupom *> &travas()
{
    static std::map<ChaveTrava, TravaCupom *> t;
    return t;
}

} // namespace

TravaCupom::TravaCupom(FbAttachment *conexao, int loja, int cupom, std::unique_ptr<FbTransaction> tr)
    : m_conexao(conexao), m_loja(loja), m_cupom(cupom), m_tr(std::move(tr))
{
    travas()[{m_conexao, m_loja, m_cupom}] = this;
}

TravaCupom::~TravaCupom() { soltar(); }

void TravaCupom::soltar()
{
    const auto it = travas().find({m_conexao, m_loja, m_cupom});
    // An ended hold can outlive its entry through a remaining handle. If the same coupon has been
    // locked again by then, the entry belongs to the newer hold and must stay.
    if (it != travas().end() && it->second == this)
        travas().erase(it);
    m_tr.reset(); // rolled back when still open: the row is free again
}

std::shared_ptr<TravaCupom> TravaCupom::Travar(TMDCore &m, int CUP_CONTROLE)
{
    FbAttachment *conexao = MDDatabase(m).ibdConexao();
    const int loja = MDIdentity(m).iLojaPadrao;
    if (!conexao) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Sem conexão com o banco de dados."));
        return nullptr;
    }
    // Asked before the database, because a second transaction of this process would run into the
    // process's own lock, and the map has room for one hold per key.
    if (Ativa(m, CUP_CONTROLE)) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Cupom já sendo utilizado nesse momento na loja."));
        return nullptr;
    }
    try {
        std::unique_ptr<FbTransaction> tr = conexao->startTransaction();
        // Any count but 1 means the store has no such coupon row; tr is destroyed on return and
        // its transaction ends with it.
        if (conexao->execute(*tr, kTravarCupom, {{"LOJ", loja}, {"CUP", CUP_CONTROLE}}) != 1) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Cupom promocional não encontrado."));
            return nullptr;
        }
        // The constructor is private, which rules out std::make_shared here.
        return std::shared_ptr<TravaCupom>(new TravaCupom(conexao, loja, CUP_CONTROLE, std::move(tr)));
    } catch (const FbError &e) {
        (void)MDDatabase(m).TratarErro(e, QStringLiteral("TravaCupom"), kTravarCupom); // another error is shown there
        if (e.isLockConflict())
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Registro bloqueado."));
        return nullptr;
    }
}

TravaCupom *TravaCupom::Ativa(TMDCore &m, int CUP_CONTROLE)
{
    const auto it = travas().find({MDDatabase(m).ibdConexao(), MDIdentity(m).iLojaPadrao, CUP_CONTROLE});
    return it == travas().end() ? nullptr : it->second;
}

bool TravaCupom::Gravar(TMDCore &m, bool Consumido)
{
    // A hold writes once: after a commit or a failed write m_tr is null, and a further call is
    // refused without a message.
    if (!m_tr)
        return false;
    try {
        (void)m_conexao->execute(*m_tr, kGravarCupom,
                                 {{"SIT", Consumido ? QStringLiteral("S") : QStringLiteral("N")}, {"LOJ", m_loja}, {"CUP", m_cupom}});
        m_tr->commit();
    } catch (const FbError &e) {
        // Done before the error is shown, so the row does not stay locked while the operator reads
        // the message.
        soltar(); // rolled back: the coupon as it was, and free
        (void)MDDatabase(m).TratarErro(e, QStringLiteral("AlterarStatusCupom"), kGravarCupom);
        return false;
    }
    // Takes the ended hold out of the map; a later AlterarStatusCupom for this coupon then uses
    // the ordinary update.
    soltar();
    return true;
}

CuponsDigitados &CuponsDigitados::instancia()
{
    static CuponsDigitados lista;
    return lista;
}

// The lock is taken last, so a code refused by an earlier step never holds a row. Blank text is
// refused silently.
bool CuponsDigitados::EntrarCupom(TMDCore &m, const QString &Texto, int VEN_CONTROLE, const QList<int> &NaVenda, bool Touch,
                                  bool UmSo, const QString &TipoTela)
{
    const QString codigo = Texto.trimmed();
    if (codigo.isEmpty())
        return false;
    CupomPromocional::EmUso uso;
    for (const CupomDigitado &c : cdsCupomFidelidade)
        uso.naTela << c.CUP_CONTROLE;
    uso.naVenda = NaVenda;
    // A code the store database lacks is fetched from the head office first.
    if (!CupomPromocional::VerificaExistenciaCupom(m, codigo)) {
        if (!WsCupomPromocional::ServidorResponde(m)) {
            Avisos::aviso(QStringLiteral("Cupom não encontrado no banco de dados do PDV.\rNão foi possível fazer a verificação on-line, pois "
                                         "a Internet não está disponível.\rVerifique sua conexão e tente novamente."));
            return false;
        }
        QString erro;
        if (!WsCupomPromocional::ConsCupoKirtFa(m, codigo, erro, TipoTela)) {
            Avisos::aviso(erro);
            return false;
        }
    }
    // One coupon in either list is enough to refuse. The test follows the lookup, so an unknown
    // code is reported as such first.
    if (UmSo && (!cdsCupomFidelidade.isEmpty() || !NaVenda.isEmpty())) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Não é possivel lançar mais de um cupom promocional."));
        return false;
    }
    CupomPromocional::CupomValidado v;
    if (!CupomPromocional::ValidarCupomFidelidade(m, codigo, uso, QDate::currentDate(), Touch, v))
        return false;
    std::shared_ptr<TravaCupom> trava = TravaCupom::Travar(m, v.CUP_CONTROLE);
    if (!trava)
        return false; // told: another terminal holds it
    // The entry keeps Texto with any outer spaces, although the checks ran on the trimmed code.
    // Moving the handle in makes the list entry the owner of the lock.
    cdsCupomFidelidade.append({MDIdentity(m).iLOJ_CODIGO, MDIdentity(m).dCAI_DATA, VEN_CONTROLE, v.CUP_CONTROLE, v.VCP_USUGERENTE,
                               Texto, v.PRM_NOME.left(100), v.PRO_CODIGO, true, std::move(trava)});
    return true;
}

// Indice counts every entry of the list, unlike the positions Descartar takes. An index out of
// range or an entry with Lancar off changes nothing.
void CuponsDigitados::ExcluirSelecionado(int Indice)
{
    if (Indice >= 0 && Indice < cdsCupomFidelidade.size() && cdsCupomFidelidade[Indice].Lancar)
        cdsCupomFidelidade.removeAt(Indice);
}

void CuponsDigitados::ExcluirTodos()
{
    cdsCupomFidelidade.removeIf([](const CupomDigitado &c) { return c.Lancar; });
}

void CuponsDigitados::Descartar(const QList<int> &Posicoes)
{
    int posicao = 0;
    // The counter advances only on entries with Lancar on, because && stops before it otherwise.
    // With Lancar on, off, on and Posicoes {1}, the third entry goes.
    cdsCupomFidelidade.removeIf([&](const CupomDigitado &c) { return c.Lancar && Posicoes.contains(posicao++); });
}

QList<int> CuponsDigitados::ProdutosLancar() const
{
    QList<int> produtos;
    for (const CupomDigitado &c : cdsCupomFidelidade)
        if (c.Lancar)
            produtos << c.PRO_CODIGO;
    return produtos;
}

QList<CupomDigitado> CuponsDigitados::Retirar()
{
    QList<CupomDigitado> lancar;
    for (const CupomDigitado &c : cdsCupomFidelidade)
        if (c.Lancar)
            lancar << c;
    // Empties the whole list, entries with Lancar off included. The copies in lancar share the
    // lock handles, so their rows stay held until the caller drops them.
    cdsCupomFidelidade.clear();
    return lancar;
}

bool CuponsDigitados::Estacionar(TMDCore &m, const QDateTime &Agora)
{
    bool ok = true;
    // Each c keeps its lock handle alive during the loop, so AlterarStatusCupom finds the hold and
    // commits on it.
    for (const CupomDigitado &c : Retirar()) {
        // Parked before it is marked, so a coupon whose update fails is still in the parked list
        // and the loop goes on to the rest.
        cdsCupoFideLanc.append({c.CUP_CONTROLE, c.VCP_USUGERENTE, Agora});
        if (!CupomPromocional::AlterarStatusCupom(m, c.CUP_CONTROLE, true)) {
            Avisos::aviso(QStringLiteral("O cupom promocional ") + c.sCupom + QStringLiteral(" não pôde ser marcado como utilizado."));
            ok = false;
        }
    }
    return ok;
}

QList<CupomParqueado> CuponsDigitados::RetirarParqueados()
{
    QList<CupomParqueado> lista;
    lista.swap(cdsCupoFideLanc);
    return lista;
}

void CuponsDigitados::CancLancCupoFide(TMDCore &m)
{
    // The parked list is already empty when the updates start; a coupon that fails is announced
    // and does not return to it.
    for (const CupomParqueado &c : RetirarParqueados())
        if (!CupomPromocional::AlterarStatusCupom(m, c.CUP_CONTROLE, false))
            Avisos::aviso(QStringLiteral("Um cupom promocional não pôde ser liberado."));
}

void CuponsDigitados::VeriCupoFideLancAntesAbrirCupo(TMDCore &m, const QDateTime &Agora)
{
    if (cdsCupoFideLanc.isEmpty())
        return;
    QDateTime maisAntigo = cdsCupoFideLanc.first().HoraLancto;
    for (const CupomParqueado &c : cdsCupoFideLanc)
        maisAntigo = qMin(maisAntigo, c.HoraLancto);
    // The oldest entry decides for all. With coupons at 10:00:00 and 10:00:50, nothing is asked at
    // 10:00:59, but at 10:01:00 the question covers both. A clock set back gives a negative
    // difference and also skips it.
    if (maisAntigo.secsTo(Agora) < 60)
        return; // entered a moment ago: kept for this sale without asking
    perguntarManterParqueados(m);
}

void CuponsDigitados::VeriCupoFideLanc(TMDCore &m)
{
    if (!cdsCupoFideLanc.isEmpty())
        perguntarManterParqueados(m);
}

void CuponsDigitados::perguntarManterParqueados(TMDCore &m)
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Existe(m) %1 cupom(ns) do programa de Fidelidade lançado(s) e sem venda relacionada, "
                                              "deseja mante-lo(s)?")
                                   .arg(cdsCupoFideLanc.size())))
        CancLancCupoFide(m);
}

bool CuponsDigitados::VeriFechTelaCupoFide(TMDCore &m)
{
    if (cdsCupoFideLanc.isEmpty())
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Existe(m) %1 cupom(ns) do programa de Fidelidade lançado(s) e sem venda relacionada, "
                                              "se sair da tela ele(s) será(ão) cancelado(s). Deseja continuar?")
                                   .arg(cdsCupoFideLanc.size())))
        return true;
    CancLancCupoFide(m);
    return false;
}

namespace CupomPromocional {

bool AlterarStatusCupom(TMDCore &m, int CUP_CONTROLE, bool Consumido)
{
    // The coupon's own hold locks the row against other transactions, so an update outside it
    // would conflict with this very process.
    if (TravaCupom *trava = TravaCupom::Ativa(m, CUP_CONTROLE))
        return trava->Gravar(m, Consumido);
    return MDDatabase(m).ExecutarSQL(kGravarCupom, 3, TMDDatabase::ibtAuxiliar,
                                     {{"SIT", Consumido ? QStringLiteral("S") : QStringLiteral("N")},
                                      {"LOJ", MDIdentity(m).iLojaPadrao},
                                      {"CUP", CUP_CONTROLE}})
           == TMDDatabase::rsOk;
}

} // namespace CupomPromocional
