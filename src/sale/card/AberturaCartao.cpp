/*
 * Opens a card for a customer, or changes the entrance fee of a card already open, according to
 * the type given at construction. AnalisarCartao comes first: it fixes the card number and, for a
 * change, loads the stored customer and entrance. The customer methods and LerPortaria then fill
 * the members, and Confirmar checks them and goes to abrir or alterarPortaria. Both write through
 * the shared TmdCartao and record a log line with gravarLog. A step that fails clears its own
 * data, so Confirmar finds a zero code and refuses where that data is required.
 */
#include "sale/card/AberturaCartao.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/SqlValue.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/card/NumeroCartao.h"
#include "sale/card/RegrasCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TelasCliente.h"

#include <QDate>
#include <QTime>

using namespace RegrasCartao;

namespace {

// The sale type handed to both customer screens, the search and the registration.
constexpr int kTipoVendaCartao = 4;
const QString kNaoRealizada = QStringLiteral("Operação não realizada.");

} // namespace

// The type is upper-cased, so either letter case selects the same mode. The two settings are read
// once here and hold for the life of the object.
AberturaCartao::AberturaCartao(TmdCartao &cartao, QChar Tipo)
    : m_cartao(cartao), m_tipo(Tipo.toUpper())
{
    bTrabPortaria = exata("CFG_CARPORTARIA", "S");
    bTrabCliRelac = exata("CFG_CARCLIRELACANTECIPADA", "S");
}

QString AberturaCartao::ChavePermissao() const
{
    return Abertura() ? QStringLiteral("frmAbrirCartao") : QStringLiteral("AlterarPortaria");
}

// Code 0 stands for "no customer", which is what Confirmar and abrir test.
void AberturaCartao::LimparCliente()
{
    iCLI_CODIGO = 0;
    sCLI_NOME.clear();
    sCLI_FONE.clear();
}

// Code 0 stands for "no entrance"; the fee is cleared with it so that an old value cannot go with
// a new code.
void AberturaCartao::LimparPortaria()
{
    iPOR_CODIGO = 0;
    sPOR_DESCRICAO.clear();
    vVCA_VLRPORTARIA = Currency();
}

// ---- The card.

bool AberturaCartao::AnalisarCartao(const QString &texto)
{
    // Everything of the previous card goes first: whichever way this returns false, m_numero is 0
    // and Confirmar refuses with Falha::Cartao.
    m_numero = 0;
    m_recusaRestricoes = false;
    sCAR_CODIGO.clear();
    LimparCliente();
    LimparPortaria();
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    if (!NumeroCartao::AtendeRestricoes(t, numeroCartao(t).value_or(0))) {
        Untfuncoes::Mensagem(kAtencao, NumeroCartao::kRestricoes);
        // Lets the caller tell this refusal from the others, which also return false.
        m_recusaRestricoes = true;
        return false;
    }
    // From here on the number returned by this call is used, not the text typed.
    const QString numero = NumeroCartao::CartaoDoCliente(m_cartao, t);
    // Must be set before carregarCartaoAberto, whose query filters on this date.
    m_cartao.dDataVenda = MDIdentity->dCAI_DATA;
    if (!Abertura()) {
        // Only a card open today with a customer can have its entrance changed.
        if (!carregarCartaoAberto(numeroCartao(numero).value_or(0))) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão não está em aberto."));
            return false;
        }
    }
    // The two flags are opposites: an opening passes false and true, an entrance change true and
    // false. On refusal the customer and entrance that carregarCartaoAberto may have loaded are
    // dropped again.
    if (!m_cartao.ValidarCartao(numero, !Abertura(), Abertura())) {
        LimparCliente();
        LimparPortaria();
        return false;
    }
    m_numero = m_cartao.rCAR_CODIGO;
    sCAR_CODIGO = numero;
    return true;
}

// Loads customer and entrance with one query. The inner join on CADCLIENTE leaves out a card
// without a customer, while the left join on CADPORTARIA still returns one without an entrance.
// The members are touched only when a row was found.
bool AberturaCartao::carregarCartaoAberto(qint64 numero)
{
    if (numero <= 0)
        return false;
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar); // the other terminals' work seen afresh
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VC.CLI_CODIGO, VC.POR_CODIGO, VC.VCA_VLRPORTARIA, C.CLI_NOME, C.CLI_FONE, "
                                             "P.POR_REFERENCIA FROM VENDACARTAO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                             "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE AND V.VEN_SITUACAO = 'A' "
                                             "INNER JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
                                             "LEFT JOIN CADPORTARIA P ON P.LOJ_CODIGO = VC.LOJ_CODIGO AND P.POR_CODIGO = VC.POR_CODIGO "
                                             "WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAI_DATA = :DATA AND VC.CAR_CODIGO = :CAR"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", m_cartao.dDataVenda}, {"CAR", numero}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    iCLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    sCLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    sCLI_FONE = ds->FieldByName(QStringLiteral("CLI_FONE")).asString();
    iPOR_CODIGO = int(ds->FieldByName(QStringLiteral("POR_CODIGO")).asInteger());
    sPOR_DESCRICAO = ds->FieldByName(QStringLiteral("POR_REFERENCIA")).asString();
    vVCA_VLRPORTARIA = ds->FieldByName(QStringLiteral("VCA_VLRPORTARIA")).asCurrency();
    return true;
}

// ---- The customer.

bool AberturaCartao::clienteComOutroCartao(int CLI_CODIGO)
{
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    // The card being handled is left out by CAR_CODIGO <> :CAR. While opening card 120, an open
    // sale on 120 does not count, but one on 135 for the same customer shows the message with 135
    // and returns true.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VC.CAR_CODIGO, C.CLI_NOME FROM VENDACARTAO VC INNER JOIN VENDA V "
                                             "ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                             "INNER JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
                                             "WHERE VC.LOJ_CODIGO = :LOJ AND VC.CLI_CODIGO = :CLI AND VC.CAI_DATA BETWEEN :INI AND :FIM "
                                             "AND V.VEN_SITUACAO = 'A' AND VC.CAR_CODIGO <> :CAR"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}, {"INI", ini}, {"FIM", fim}, {"CAR", m_numero}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão ") + ds->FieldByName(QStringLiteral("CAR_CODIGO")).asString()
                                       + QStringLiteral(" em aberto para o cliente ") + ds->FieldByName(QStringLiteral("CLI_NOME")).asString()
                                       + QStringLiteral("."));
    return true;
}

// The common end of every way to choose a customer. The callers set name and telephone beforehand;
// the code is stored only here, once no other open card is found. A refusal clears all three and
// the entrance too.
AberturaCartao::Cliente AberturaCartao::aceitarCliente(int CLI_CODIGO)
{
    if (clienteComOutroCartao(CLI_CODIGO)) {
        LimparCliente();
        LimparPortaria();
        return Cliente::Recusado;
    }
    iCLI_CODIGO = CLI_CODIGO;
    return Cliente::Aceito;
}

// Asks for at most two rows, enough to tell none, one and several apart: none goes to
// registration, one is taken directly, several go to the search screen.
AberturaCartao::Cliente AberturaCartao::ClientePorFone(const QString &fone)
{
    // The old customer is dropped before the query, so a failure cannot leave the former code
    // beside the new telephone.
    iCLI_CODIGO = 0;
    sCLI_NOME.clear();
    sCLI_FONE = fone.trimmed();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 2 CLI_CODIGO, CLI_NOME, CLI_BLOQUEADO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ "
                                             "AND CLI_FONE = :FONE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"FONE", sCLI_FONE}})
        != TMDDatabase::rsOk)
        return Cliente::SemCliente; // told by the database layer
    int quantos = 0;
    for (ds->First(); !ds->Eof(); ds->Next())
        ++quantos;
    if (quantos == 0)
        return NovoCliente(sCLI_FONE);
    if (quantos == 1) {
        // Counting ran the cursor to the end, so it goes back to the first row before the fields
        // are read.
        ds->First();
        sCLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
        // A blocked customer keeps the name for display, but the code stays 0 and so is never
        // bound to the card.
        if (flagS(ds->FieldByName(QStringLiteral("CLI_BLOQUEADO")))) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cliente Bloqueado."));
            return Cliente::Bloqueado;
        }
        return aceitarCliente(int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()));
    }
    // Several customers share the telephone: the operator picks one.
    TelasCliente::Consulta c;
    c.TipoVenda = kTipoVendaCartao;
    c.Tipo = u'T';
    c.Chave = sCLI_FONE;
    c.Padrao = u'T';
    c.Touch = MDIdentity->bPDV_TOUCHOPERACIONAL;
    int codigo = 0;
    QString foneEscolhido, documento;
    // No answer from the screen counts as giving up, the same as false or a code that is not
    // positive.
    if (!chamarOuAvisar(TelasCliente::instancia().ConsultarCliente, {true, QStringLiteral("A consulta de clientes")}, c, codigo,
                        foneEscolhido, documento)
             .value_or(false)
        || codigo <= 0) {
        LimparCliente();
        LimparPortaria();
        return Cliente::Recusado;
    }
    // The search gives back a code but no name or blocked flag, so both are read here and the
    // chosen customer meets the same test as a single match.
    DataSetPtr cl;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME, CLI_BLOQUEADO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), cl,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", codigo}})
            != TMDDatabase::rsOk
        || cl->IsEmpty()) {
        LimparCliente();
        LimparPortaria();
        return Cliente::Recusado;
    }
    sCLI_NOME = cl->FieldByName(QStringLiteral("CLI_NOME")).asString();
    if (flagS(cl->FieldByName(QStringLiteral("CLI_BLOQUEADO")))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cliente Bloqueado."));
        return Cliente::Bloqueado;
    }
    return aceitarCliente(codigo);
}

// Also reached from ClientePorFone when nobody has the telephone. Giving up clears code and name
// but keeps the telephone already held, and answers SemCliente, not Recusado.
AberturaCartao::Cliente AberturaCartao::NovoCliente(const QString &fone)
{
    TelasCliente::Cadastro c;
    c.Fone = fone.trimmed();
    c.TipoVenda = kTipoVendaCartao;
    if (!chamarOuAvisar(TelasCliente::instancia().CadastrarCliente, {true, QStringLiteral("O cadastro do cliente")}, c).value_or(false)
        || c.CLI_CODIGO <= 0) {
        iCLI_CODIGO = 0;
        sCLI_NOME.clear();
        return Cliente::SemCliente;
    }
    // Taken back from the form, so a telephone changed during registration replaces the one passed
    // in.
    sCLI_FONE = c.Fone;
    sCLI_NOME = c.Nome;
    return aceitarCliente(c.CLI_CODIGO);
}

// ---- The entrance fee.

AberturaCartao::Portaria AberturaCartao::LerPortaria(int POR_CODIGO)
{
    // Cleared before any check: an unknown or unauthorised entrance leaves code 0 and not the one
    // chosen before.
    LimparPortaria();
    DataSetPtr ds;
    // A code that is not positive skips the query and gets the same message as one not found.
    if (POR_CODIGO <= 0
        || MDDatabase->Consultar(QStringLiteral("SELECT POR_REFERENCIA, POR_AUTORIZACAO, POR_VALOR FROM CADPORTARIA WHERE LOJ_CODIGO = :LOJ "
                                                "AND POR_CODIGO = :POR"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"POR", POR_CODIGO}})
               != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Portaria não cadastrada."));
        return Portaria::NaoCadastrada;
    }
    // An entrance marked for authorisation is taken only after the request is granted; the members
    // are filled below this point, so a refusal leaves them empty.
    if (flagS(ds->FieldByName(QStringLiteral("POR_AUTORIZACAO")))) {
        QString supervisor;
        if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), MDIdentity->bPDV_TOUCHOPERACIONAL, supervisor))
            return Portaria::NaoAutorizada;
    }
    iPOR_CODIGO = POR_CODIGO;
    sPOR_DESCRICAO = ds->FieldByName(QStringLiteral("POR_REFERENCIA")).asString();
    vVCA_VLRPORTARIA = ds->FieldByName(QStringLiteral("POR_VALOR")).asCurrency();
    return Portaria::Aceita;
}

// ---- Confirm.

bool AberturaCartao::Confirmar()
{
    // Reset on each attempt, so the reason read afterwards belongs to this one. The checks run
    // card, customer, entrance, and the first that fails is the one reported.
    m_falha = Falha::Nenhuma;
    if (m_numero <= 0) {
        m_falha = Falha::Cartao;
        return false;
    }
    // The store's rules hold here, whatever screen asks: the customer an opening binds, the
    // entrance where entrances are charged.
    if (Abertura() && bTrabCliRelac && iCLI_CODIGO <= 0) {
        m_falha = Falha::Cliente;
        return false;
    }
    if (bTrabPortaria && iPOR_CODIGO <= 0) {
        m_falha = Falha::Portaria;
        return false;
    }
    return Abertura() ? abrir() : alterarPortaria();
}

// Stores the opening in a fixed order: lock the card, lock the customer, check both again, ask for
// the area, then create the sale together with its log line. Each refusal before the sale releases
// the card and names the field at fault.
bool AberturaCartao::abrir()
{
    TmdCartao &m = m_cartao;
    auto recusar = [&](Falha f) {
        m.LiberarCartao();
        m_falha = f;
        return false;
    };
    m.iCLI_CODIGO = iCLI_CODIGO;
    m.iCLI_CODIGO_VDCARTAO = 0;
    m.dDataVenda = MDIdentity->dCAI_DATA;
    // The card and the customer held until the commit: two terminals cannot open the same card or
    // bind the same customer at once.
    if (!m.ConsTravaCartao(m_numero, true, true))
        return recusar(Falha::Cartao);
    // Setting the column to itself changes no data; the statement is there to hold the customer's
    // row. A card without a customer skips it.
    if (iCLI_CODIGO > 0
        && !MDDatabase->TravaRegistro(QStringLiteral("CADCLIENTE"), QStringLiteral("CLI_CODIGO = CLI_CODIGO"),
                                      QStringLiteral("LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), true, TMDDatabase::ibtPrincipal,
                                      {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", iCLI_CODIGO}}))
        return recusar(Falha::Cliente);
    // Checked again under the locks: what another terminal stored meanwhile is seen.
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (!m.VerificarCartaoAbertoCliente(m.dDataVenda, m_numero))
        return recusar(Falha::Cartao);
    // The same test as when the customer was chosen, repeated because time has passed since; it
    // shows its own message.
    if (iCLI_CODIGO > 0 && clienteComOutroCartao(iCLI_CODIGO))
        return recusar(Falha::Cliente);
    // With areas in use the card's area is asked afresh; an empty or given-up answer leaves the
    // card without one.
    m.sVCA_AREA.clear();
    // The answer is trimmed and cut to 10 characters: "Varanda Norte" is kept as "Varanda No".
    if (ativa("CFG_CARAREA")) {
        QString area;
        if (chamarOuAvisar(TmdCartao::Telas::instancia().InformacaoAdicional, {true, QStringLiteral("A área do cartão")},
                           QStringLiteral("D"), m.sCFG_CARAREALEGENDA, m.sCFG_CARAREATIPO, false, area)
                .value_or(false))
            m.sVCA_AREA = area.trimmed().left(10);
    }
    m.rCAR_CODIGO = m_numero;
    // Where entrances are not charged, code and fee go in as zero even if the members hold
    // something.
    m.iPOR_CODIGO = bTrabPortaria ? iPOR_CODIGO : 0;
    m.vVCA_VLRPORTARIA = bTrabPortaria ? vVCA_VLRPORTARIA : Currency();
    m.bSistemaECF = false; // nothing is consumed yet: no coupon at the entrance
    // A turnstile that refused after the sale was stored leaves the card open (the operator was
    // told): the card is then kept as stored.
    const bool aberto = m.NovaVenda(QStringLiteral("D"), [&] { return gravarLog(m.iVCA_CONTROLE, 1); });
    // Only a failure with no sale open counts as not done. With `aberto` false but bVendaAberta
    // true the code goes on to the success path.
    if (!aberto && !m.bVendaAberta) {
        m.LiberarCartao();
        Untfuncoes::Mensagem(kAtencao, kNaoRealizada);
        m_falha = Falha::Cartao;
        return false;
    }
    m.SairCartao();
    m.InicializarVenda(QString());
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão aberto com sucesso."));
    return true;
}

// Unlike abrir, a refusal here also resets the sale and shows the message itself, so every failing
// step ends the same way.
bool AberturaCartao::alterarPortaria()
{
    TmdCartao &m = m_cartao;
    auto recusar = [&] {
        m.LiberarCartao();
        m.InicializarVenda(QString());
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível alterar portaria."));
        m_falha = Falha::Portaria;
        return false;
    };
    TmdCartao::VendaCartaoConsultada venda;
    venda.CAI_DATA = m.dDataVenda;
    // The open sale ('A') is looked up again at confirmation, as it may have been closed since
    // AnalisarCartao loaded it.
    if (!m.ConsVendaCartao(venda, m_numero, QStringLiteral("A"), true, true) || venda.VCA_CONTROLE <= 0)
        return recusar();
    m.rCAR_CODIGO = venda.CAR_CODIGO;
    // Has to precede gravarLog, which takes its date from the card object: the log line must carry
    // the date of the sale found.
    m.dDataVenda = venda.CAI_DATA;
    const int por = bTrabPortaria ? iPOR_CODIGO : 0;
    const Currency valor = bTrabPortaria ? vVCA_VLRPORTARIA : Currency();
    // The log line is tried only after the change succeeded, and a failure of either takes the
    // refusal path, so no change is confirmed without its log.
    if (!m.AlterarPortaria(venda.CAI_DATA, por, valor) || !gravarLog(venda.VCA_CONTROLE, 0))
        return recusar();
    m.SairCartao();
    m.InicializarVenda(QString());
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Portaria alterada com sucesso."));
    return true;
}

// Adds one line to the card's opening log. A positive NumLancto is the first number tried (an
// opening passes 1, being the first line); 0 asks for the next free one. For an opening it runs as
// a callback of NovaVenda, which is when iVCA_CONTROLE is read.
bool AberturaCartao::gravarLog(int VCA_CONTROLE, int NumLancto)
{
    const QDate data = m_cartao.dDataVenda;
    int numero = NumLancto;
    if (numero <= 0) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(VLA_NUMLANCTO) AS N FROM VENDACARTAOLOGABERTURA WHERE LOJ_CODIGO = :LOJ "
                                                 "AND CAI_DATA = :DATA AND VCA_CONTROLE = :VCA"),
                                  ds, TMDDatabase::ibtPrincipal,
                                  {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", data}, {"VCA", VCA_CONTROLE}})
            != TMDDatabase::rsOk)
            return false;
        numero = int(ds->FieldByName(QStringLiteral("N")).asInteger()) + 1;
    }
    // Taken once before the loop, so retries keep the same time; only hours, minutes and seconds
    // are stored.
    const QTime agora = QTime::currentTime();
    // Another terminal that wrote the same number first moves this line to the next one.
    for (int tentativas = 0; tentativas < 100; ++tentativas, ++numero) {
        // The user name is cut to 20 characters. The entrance code goes in as null when entrances
        // are not charged or none is set, while the fee is then zero or the value held.
        const quint8 r = MDDatabase->ExecutarSQL(
            QStringLiteral("INSERT INTO VENDACARTAOLOGABERTURA (LOJ_CODIGO, CAI_DATA, VCA_CONTROLE, VLA_NUMLANCTO, VLA_DATA, VLA_HORA, USU_NOME, "
                           "PDV_CODIGO, CAI_ABERTURA, POR_CODIGO, VLA_VLRPORTARIA) VALUES (:LOJ, :DATA, :VCA, :NUM, :VDATA, :VHORA, :USU, :PDV, "
                           ":ABE, :POR, :VALOR)"),
            0, TMDDatabase::ibtPrincipal,
            {{"LOJ", MDIdentity->iLojaPadrao},
             {"DATA", data},
             {"VCA", VCA_CONTROLE},
             {"NUM", numero},
             {"VDATA", QDate::currentDate()},
             {"VHORA", QTime(agora.hour(), agora.minute(), agora.second())},
             {"USU", MDIdentity->sUSU_NOME.left(20)},
             {"PDV", MDIdentity->iPDV_CODIGO},
             {"ABE", MDIdentity->iCAI_ABERTURA},
             {"POR", bTrabPortaria && iPOR_CODIGO > 0 ? SqlValue(iPOR_CODIGO) : SqlValue()},
             {"VALOR", bTrabPortaria ? vVCA_VLRPORTARIA : Currency()}});
        // Only a duplicate key leads to another try: if 3 was taken meanwhile, 4 is next. Any
        // other error ends at once with false.
        if (r == TMDDatabase::rsOk)
            return true;
        if (r != TMDDatabase::rsChaveDuplicada)
            return false; // told by the database layer
    }
    // Reached after 100 duplicates in a row; the caller treats it like any other failed write.
    return false;
}
