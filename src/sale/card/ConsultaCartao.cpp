#include "sale/card/ConsultaCartao.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/DataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/startup/TMDConexao.h"
#include "sale/card/ServidorCaixa.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMDVenda.h"

#include <QPair>
#include <QSet>

ConsultaCartao::ConsultaCartao(QChar Tipo, qint64 CAR_CODIGO) : m_tipo(Tipo.toUpper()), m_cartao(CAR_CODIGO) {}

bool ConsultaCartao::Valido() const
{
    return m_tipo == QLatin1Char('A') || m_tipo == QLatin1Char('C') || m_tipo == QLatin1Char('I') || m_tipo == QLatin1Char('S');
}

QString ConsultaCartao::Titulo() const
{
    if (m_tipo == QLatin1Char('C'))
        return QStringLiteral("Consulta de Cartão Cancelado");
    if (m_tipo == QLatin1Char('I'))
        return QStringLiteral("Consulta de Cartão Inativo");
    return QStringLiteral("Consulta de Cartão em Aberto");
}

QString ConsultaCartao::MensagemVazia() const
{
    if (m_tipo == QLatin1Char('C'))
        return QStringLiteral("Não há nenhum cartão cancelado.");
    if (m_tipo == QLatin1Char('I'))
        return QStringLiteral("Não há nenhum cartão inativo.");
    if (m_tipo == QLatin1Char('S'))
        return m_cartao > 0 ? QStringLiteral("Este cartão NÃO está aberto neste terminal.")
                            : QStringLiteral("Não há nenhum cartão em aberto neste terminal.");
    return QStringLiteral("Não há nenhum cartão em aberto.");
}

QString ConsultaCartao::TextoTile(const Linha &l) const
{
    const QString numero = QString::number(l.CAR_CODIGO);
    if (m_tipo == QLatin1Char('A') || m_tipo == QLatin1Char('S'))
        return numero + QStringLiteral("\nCTRL: ") + QString::number(l.VEN_CONTROLE);
    if (m_tipo == QLatin1Char('C'))
        return numero + QStringLiteral("\nCTRL: ") + QString::number(l.VCA_CONTROLE);
    return numero;
}

ConsultaCartao::Toque ConsultaCartao::AoTocar(QChar ModoConsulta, bool EntrarVenda) const
{
    if (!EntrarVenda)
        return Toque::Escolher;
    if (m_tipo != QLatin1Char('A'))
        return Toque::Nada;
    return ModoConsulta.toUpper() == QLatin1Char('C') ? Toque::Escolher : Toque::EntrarVenda;
}

bool ConsultaCartao::Ler()
{
    m_linhas.clear();
    if (!Valido())
        return true;
    if (m_tipo == QLatin1Char('S'))
        return lerServidorCaixa();
    DataSetPtr ds;
    quint8 r;
    if (m_tipo == QLatin1Char('I')) {
        r = MDDatabase->Consultar(QStringLiteral("SELECT CAR_CODIGO, 0 AS VEN_CONTROLE, 0 AS VCA_CONTROLE FROM CADCARTAO "
                                                 "WHERE LOJ_CODIGO = :LOJ AND CAR_SITUACAO = 'I' ORDER BY CAR_CODIGO"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}});
    } else {
        TMDCaixa::instancia().ObterIntervaloCaixaAberto();
        QDate ini = MDIdentity->dMenorDataAberta, fim = MDIdentity->dMaiorDataAberta;
        if (!ini.isValid() || !fim.isValid())
            ini = fim = MDIdentity->dCAI_DATA;
        r = MDDatabase->Consultar(QStringLiteral("SELECT VC.CAR_CODIGO, VC.VEN_CONTROLE, VC.VCA_CONTROLE FROM VENDACARTAO VC "
                                                 "INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                                                 "AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.LOJ_CODIGO = :LOJ "
                                                 "AND V.VEN_SITUACAO = :SIT AND VC.CAI_DATA BETWEEN :INI AND :FIM "
                                                 "ORDER BY VC.CAR_CODIGO, VC.VEN_CONTROLE"),
                                  ds, TMDDatabase::ibtAuxiliar,
                                  {{"LOJ", MDIdentity->iLojaPadrao}, {"SIT", QString(m_tipo)}, {"INI", ini}, {"FIM", fim}});
    }
    if (r != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        m_linhas.push_back({ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger(),
                            int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                            int(ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger())});
    return true;
}

bool ConsultaCartao::lerServidorCaixa()
{
    if (!ServidorCaixa::VerificarConectarServidorCaixa()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível conectar ao Caixa. Verifique."));
        return false;
    }
    if (!ServidorCaixa::ValidarServidorCaixa(true))
        return false;
    TMDCaixa &caixa = TMDCaixa::instancia();
    caixa.ObterIntervaloCaixaAberto();
    caixa.ObterIntervaloCaixaAbertoServidorCaixa();
    QDate ini = MDIdentity->dMenorDataAberta, fim = MDIdentity->dMaiorDataAberta;
    if (!ini.isValid() || !fim.isValid())
        ini = fim = MDIdentity->dCAI_DATA;
    QDate iniCaixa = MDIdentity->dMenorDataAbertaSrvCx, fimCaixa = MDIdentity->dMaiorDataAbertaSrvCx;
    if (!iniCaixa.isValid() || !fimCaixa.isValid())
        iniCaixa = fimCaixa = MDIdentity->dCAI_DATA;
    const int loja = MDIdentity->iLojaPadrao;
    TMDConexao &conexao = *MDConexao;
    // Whatever was read on the cash server, its reading transaction is let go.
    struct Soltar
    {
        TMDConexao &c;
        ~Soltar() { c.CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar); }
    } soltar{conexao};

    // A card typed: the sale of its main card there (a joined card leads to its main card).
    QString doCartao;
    SqlParams mapa{{"L", loja}, {"T", ServidorCaixa::FrqProduto().toInt()}, {"SI", iniCaixa}, {"SF", fimCaixa}, {"TI", ini}, {"TF", fim}};
    if (m_cartao > 0) {
        DataSetPtr c;
        if (conexao.ConsultarServidorCaixa(QStringLiteral("SELECT FIRST 1 VC.VCA_CONTROLE, VC.VCA_CARPRINCIPAL, VC.VCA_CONTROLE_PRINCIPAL "
                                                          "FROM VENDACARTAO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                                          "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                                          "WHERE VC.LOJ_CODIGO = :L AND VC.CAR_CODIGO = :C AND V.VEN_TIPOVENDA = 4 "
                                                          "AND V.VEN_SITUACAO = 'A' ORDER BY VC.CAI_DATA DESC"),
                                           c, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"C", m_cartao}})
            != TMDDatabase::rsOk)
            return false;
        if (c->IsEmpty())
            return true; // not open there: nothing of it to list
        const bool secundario = c->FieldByName(QStringLiteral("VCA_CARPRINCIPAL")).asString() == QLatin1String("N");
        mapa.push_back({"P", c->FieldByName(secundario ? QStringLiteral("VCA_CONTROLE_PRINCIPAL") : QStringLiteral("VCA_CONTROLE")).asInteger()});
        doCartao = QStringLiteral("AND EXISTS (SELECT 1 FROM VENDACARTAO VC WHERE VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA "
                                  "AND VC.VEN_CONTROLE = V.VEN_CONTROLE AND VC.VCA_CONTROLE = :P) ");
    }
    // The terminal sales this terminal handed over whose card sale is still open there.
    DataSetPtr m;
    if (conexao.ConsultarServidorCaixa(QStringLiteral("SELECT M.CAI_DATAterminal, M.VEN_CONTROLEterminal FROM MAPEAMENTOVENDA M "
                                                      "INNER JOIN VENDA V ON V.LOJ_CODIGO = M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATAcaixa "
                                                      "AND V.VEN_CONTROLE = M.VEN_CONTROLEcaixa WHERE M.LOJ_CODIGO = :L "
                                                      "AND M.MAP_TERMINAL = :T AND COALESCE(M.MAP_CANCELADO, 'N') <> 'S' "
                                                      "AND M.CAI_DATAcaixa BETWEEN :SI AND :SF AND M.CAI_DATAterminal BETWEEN :TI AND :TF "
                                                      "AND V.VEN_TIPOVENDA = 4 AND V.VEN_SITUACAO = 'A' ")
                                           + doCartao,
                                       m, TMDDatabase::ibtAuxiliar, mapa)
        != TMDDatabase::rsOk)
        return false;
    QSet<QPair<QDate, int>> entregues;
    for (m->First(); !m->Eof(); m->Next())
        entregues.insert({m->FieldByName(QStringLiteral("CAI_DATAterminal")).asDate(),
                          int(m->FieldByName(QStringLiteral("VEN_CONTROLEterminal")).asInteger())});
    if (entregues.isEmpty())
        return true;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VC.CAR_CODIGO, VC.VEN_CONTROLE, VC.VCA_CONTROLE, VC.CAI_DATA FROM VENDACARTAO VC "
                                             "INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                                             "AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.LOJ_CODIGO = :LOJ "
                                             "AND V.VEN_SITUACAO = 'F' AND VC.CAI_DATA BETWEEN :INI AND :FIM "
                                             "ORDER BY VC.CAR_CODIGO, VC.VEN_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"INI", ini}, {"FIM", fim}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        if (entregues.contains({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), venda}))
            m_linhas.push_back({ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger(), venda,
                                int(ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger())});
    }
    return true;
}

QString ConsultaCartao::TituloTeclado() const
{
    return m_tipo == QLatin1Char('I') ? QStringLiteral("Consulta de Cartão Inativo") : QStringLiteral("Consulta de Cartão em Aberto");
}

namespace {

bool matricula()
{
    return !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARABERANTECIPADA"))
           && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARCLIRELACCAR"))
           && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CLITRABMATRIC"));
}

} // namespace

QString ConsultaCartao::LegendaSegundoCampo()
{
    return matricula() ? QStringLiteral("Matricula") : QStringLiteral("Telefone");
}

bool ConsultaCartao::LerTeclado(bool ComCliente, Ordem ordem)
{
    m_linhasTeclado.clear();
    if (m_tipo != QLatin1Char('A') && m_tipo != QLatin1Char('I'))
        return true;
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    QDate ini = MDIdentity->dMenorDataAberta, fim = MDIdentity->dMaiorDataAberta;
    if (!ini.isValid() || !fim.isValid())
        ini = fim = MDIdentity->dCAI_DATA;
    // Column names come from this fixed text only; the values go as parameters.
    const QString segundo = matricula() ? QStringLiteral("C.CLI_MATRICULA") : QStringLiteral("C.CLI_FONE");
    const QString ordenar = ordem == Ordem::Nome     ? QStringLiteral("C.CLI_NOME, VC.CAR_CODIGO")
                            : ordem == Ordem::Cartao ? QStringLiteral("VC.CAR_CODIGO")
                                                     : segundo + QStringLiteral(", VC.CAR_CODIGO");
    QString sql;
    if (!ComCliente && m_tipo == QLatin1Char('I'))
        sql = QStringLiteral("SELECT CAR_CODIGO, 0 AS CLI_CODIGO, CAST(NULL AS VARCHAR(60)) AS CLI_NOME, CAST(NULL AS VARCHAR(20)) AS SEGUNDO "
                             "FROM CADCARTAO WHERE LOJ_CODIGO = :LOJ AND CAR_SITUACAO = 'I' ORDER BY 1");
    else if (!ComCliente)
        sql = QStringLiteral("SELECT VC.CAR_CODIGO, 0 AS CLI_CODIGO, CAST(NULL AS VARCHAR(60)) AS CLI_NOME, CAST(NULL AS VARCHAR(20)) AS SEGUNDO "
                             "FROM VENDACARTAO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                             "AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'A' "
                             "AND VC.CAI_DATA BETWEEN :INI AND :FIM ORDER BY 1");
    else
        sql = QStringLiteral("SELECT VC.CAR_CODIGO, COALESCE(C.CLI_CODIGO, 0) AS CLI_CODIGO, C.CLI_NOME, %1 AS SEGUNDO "
                             "FROM VENDACARTAO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                             "AND V.VEN_CONTROLE = VC.VEN_CONTROLE LEFT JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO "
                             "AND C.CLI_CODIGO = VC.CLI_CODIGO %2 WHERE VC.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'A' "
                             "AND VC.CAI_DATA BETWEEN :INI AND :FIM %3 ORDER BY %4")
                  .arg(segundo,
                       m_tipo == QLatin1Char('I') ? QStringLiteral("INNER JOIN CADCARTAO CC ON CC.LOJ_CODIGO = VC.LOJ_CODIGO "
                                                                  "AND CC.CAR_CODIGO = VC.CAR_CODIGO")
                                                  : QString(),
                       m_tipo == QLatin1Char('I') ? QStringLiteral("AND CC.CAR_SITUACAO = 'I'") : QString(), ordenar);
    const SqlParams params = !ComCliente && m_tipo == QLatin1Char('I')
                                 ? SqlParams{{"LOJ", MDIdentity->iLojaPadrao}}
                                 : SqlParams{{"LOJ", MDIdentity->iLojaPadrao}, {"INI", ini}, {"FIM", fim}};
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        m_linhasTeclado.push_back({ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger(),
                                   int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()),
                                   ds->FieldByName(QStringLiteral("CLI_NOME")).asString().trimmed(),
                                   ds->FieldByName(QStringLiteral("SEGUNDO")).asString().trimmed()});
    return true;
}

int ConsultaCartao::Procurar(const QString &texto, Ordem ordem) const
{
    const QString procurado = texto.trimmed();
    for (int i = 0; i < int(m_linhasTeclado.size()); ++i) {
        const LinhaCliente &l = m_linhasTeclado[std::size_t(i)];
        const QString valor = ordem == Ordem::Nome     ? l.CLI_NOME
                              : ordem == Ordem::Cartao ? QString::number(l.CAR_CODIGO)
                                                       : l.Segundo;
        if (valor.startsWith(procurado, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

bool ConsultaCartao::CartoesConjuntos(const QDate &CAI_DATA, int VEN_CONTROLE, std::vector<qint64> &cartoes)
{
    cartoes.clear();
    DataSetPtr ds;
    // A joined card keeps its own (emptied) sale and points at the main card's control number; a
    // row carried under the main sale itself counts too.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VC.CAR_CODIGO FROM VENDACARTAO VC LEFT JOIN VENDACARTAO P ON P.LOJ_CODIGO = "
                                             "VC.LOJ_CODIGO AND P.CAI_DATA = VC.CAI_DATA AND P.VCA_CONTROLE = VC.VCA_CONTROLE_PRINCIPAL "
                                             "WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAI_DATA = :DATA AND VC.VCA_CARPRINCIPAL = 'N' "
                                             "AND (VC.VEN_CONTROLE = :VEN OR P.VEN_CONTROLE = :VEN) ORDER BY VC.CAR_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        cartoes.push_back(ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger());
    return true;
}

bool ConsultaCartao::CancelavelNoCaixa(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // Items handed over to this terminal from another one are cancelled only where they were launched.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM MAPEAMENTOVENDAITEM M INNER JOIN VENDAITEM VI "
                                             "ON VI.LOJ_CODIGO = M.LOJ_CODIGO AND VI.CAI_DATA = M.CAI_DATAcaixa "
                                             "AND VI.VEN_CONTROLE = M.VEN_CONTROLEcaixa AND VI.VIT_NUMLANCTO = M.VIT_NUMLANCTOcaixa "
                                             "WHERE M.LOJ_CODIGO = :LOJ AND M.CAI_DATAcaixa = :DATA AND M.VEN_CONTROLEcaixa = :VEN "
                                             "AND VI.VIT_CANCELADO = 'N'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    const bool outros = !ds->IsEmpty();
    if (outros)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Existem itens que não foram lançados a partir do caixa. É possível cancelá-los "
                                                      "apenas nos terminais onde foram lançados. A venda não foi cancelada no caixa."));
    return !outros;
}

bool ConsultaCartao::CancelarVenda(TmdCartao &cartao, qint64 CAR_CODIGO, const QString &ModoVenda, int VEN_CONTROLE,
                                   const QString &VEN_SITUACAO)
{
    if (CAR_CODIGO <= 0)
        return false;
    TmdCartao::VendaCartaoConsultada v;
    cartao.rCAR_CODIGO = CAR_CODIGO;
    cartao.iVEN_CONTROLE = VEN_CONTROLE;
    cartao.sVEN_SITUACAO = VEN_SITUACAO;
    if (!cartao.ConsVendaCartao(v, CAR_CODIGO, VEN_SITUACAO, true, true, VEN_CONTROLE))
        return false; // told by the module
    if (!CancelavelNoCaixa(v.CAI_DATA, v.VEN_CONTROLE)) {
        cartao.LiberarCartao();
        return false;
    }
    cartao.rCAR_CODIGO = v.CAR_CODIGO;
    if (!cartao.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE)) {
        cartao.LiberarCartao();
        return false;
    }
    // A sale this terminal finished and handed over is loaded for its cancellation all the same.
    cartao.bVendaAberta = true;
    return cartao.CancelarCartao(ModoVenda);
}
