#include "customers/CadastroCliente.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "sale/model/ValidacaoDocumento.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <algorithm>
#include <vector>

namespace {

const QString kTituloAviso = QStringLiteral("AVISO");
// The audit module of the customer registrations.
constexpr int kModuloClientes = 27;

void avisoCadastro(const QString &texto) { Untfuncoes::Mensagem(kTituloAviso, texto); }

bool configSimCadastro(const QString &chave)
{
    return MDSettings->LerConfiguracao(chave).trimmed().toUpper() == QLatin1String("S");
}

int contarDigitos(const QString &s)
{
    int n = 0;
    for (QChar c : s)
        n += c.isDigit() ? 1 : 0;
    return n;
}

// The digit positions of a kind's mask ("#" counts as "9").
int posicoesMascara(const QString &mascara)
{
    const QString formato = mascara.section(QLatin1Char(';'), 0, 0);
    return int(formato.count(QLatin1Char('9')) + formato.count(QLatin1Char('#')));
}

} // namespace

QString CadastroCliente::DescricaoTaxa(const QString &REG_NOME, bool trabValor, bool trabPercentual, Currency valor, Currency percentual)
{
    const QString v = MDIdentity->sMOE_SIMBOLO + valor.format(QStringLiteral(" ###,##0.00"));
    const QString p = percentual.format(QStringLiteral("###,0.00 %"));
    if (trabValor && trabPercentual)
        return REG_NOME + QLatin1Char(' ') + v + QStringLiteral(" + ") + p;
    if (trabValor)
        return REG_NOME + QLatin1Char(' ') + v;
    if (trabPercentual)
        return REG_NOME + QLatin1Char(' ') + p;
    return {};
}

QString CadastroCliente::legendaTaxa() const
{
    if (m_modoTaxa == QLatin1String("R"))
        return QStringLiteral("Região de Taxa de Entrega");
    if (m_modoTaxa == QLatin1String("B"))
        return QStringLiteral("Bairro");
    return QStringLiteral("Taxa de Entrega");
}

bool CadastroCliente::Abrir(int CLI_CODIGO, const QString &nome, const QString &fone, const QString &cartao, int TipoVenda,
                            bool documentoObrigatorio)
{
    m_tipoVenda = TipoVenda;
    m_obrigatorio = documentoObrigatorio;
    m_taxaFixa = configSimCadastro(QStringLiteral("CFG_DELTAXAFIXA"));
    m_areaAtuacao = configSimCadastro(QStringLiteral("CFG_DELTRABAREAATUACAO"));
    m_modoTaxa = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTIPOTAXA")).trimmed().toUpper();
    m_tipos = ValidacaoDocumento::TiposDocumento();
    const int loja = MDIdentity->iLOJ_CODIGO;

    DataSetPtr ds;
    const QString sqlTaxa =
        m_modoTaxa == QLatin1String("T")
            ? QStringLiteral("SELECT T.TXE_CODIGO, T.TXE_REFERENCIA, T.TXE_TRABVALOR, T.TXE_TRABPERCENTUAL, T.TXE_VALOR, T.TXE_PERCENTUAL, "
                             "0 AS REG_CODIGO, ' ' AS REG_NOME FROM CADTAXAENTREGA T WHERE T.LOJ_CODIGO = :LOJ ORDER BY T.TXE_REFERENCIA")
            : QStringLiteral("SELECT T.TXE_CODIGO, T.TXE_REFERENCIA, T.TXE_TRABVALOR, T.TXE_TRABPERCENTUAL, T.TXE_VALOR, T.TXE_PERCENTUAL, "
                             "R.REG_CODIGO, R.REG_NOME FROM CADTAXAENTREGA T JOIN CADREGIAO R ON R.LOJ_CODIGO = T.LOJ_CODIGO "
                             "AND R.TXE_CODIGO = T.TXE_CODIGO WHERE T.LOJ_CODIGO = :LOJ ORDER BY R.REG_NOME");
    if (MDDatabase->Consultar(sqlTaxa, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}}) != TMDDatabase::rsOk)
        return false;
    m_taxas.clear();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto f = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
        // The fee entries alone have no region name: each is described by its own reference, not by
        // a blank, so two entries of one value read apart in the box and its letter search finds them.
        const QString nomeRegiao = m_modoTaxa == QLatin1String("T") ? f("TXE_REFERENCIA").asString().trimmed() : f("REG_NOME").asString().trimmed();
        m_taxas.push_back({int(f("TXE_CODIGO").asInteger()), int(f("REG_CODIGO").asInteger()),
                           DescricaoTaxa(nomeRegiao, flagS(f("TXE_TRABVALOR")), flagS(f("TXE_TRABPERCENTUAL")), f("TXE_VALOR").asCurrency(),
                                         f("TXE_PERCENTUAL").asCurrency()),
                           f("REG_NOME").asString().trimmed()});
    }
    if (MDDatabase->Consultar(QStringLiteral("SELECT CNV_CODIGO, CNV_NOME FROM CADCONVENIO WHERE LOJ_CODIGO = :LOJ ORDER BY CNV_NOME"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return false;
    m_convenios.clear();
    for (ds->First(); !ds->Eof(); ds->Next())
        m_convenios.push_back({int(ds->FieldByName(QStringLiteral("CNV_CODIGO")).asInteger()), ds->FieldByName(QStringLiteral("CNV_NOME")).asString()});

    if (MDDatabase->Consultar(QStringLiteral("SELECT C.*, D.DOI_CODIGO, D.DOC_DOCUMENTO FROM CADCLIENTE C LEFT JOIN CADDOCCONSUMIDOR D "
                                             "ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO "
                                             "WHERE C.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    dados = DadosCadastroCliente{};
    m_novo = ds->IsEmpty();
    if (m_novo) {
        dados.CLI_NOME = nome.trimmed();
        dados.CLI_FONE = fone;
        dados.CLI_CARTAO = cartao;
        dados.CLI_DTCAD = MDIdentity->dCAI_DATA;
        const int convenio = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CNV_PADRAO"), 0));
        dados.CNV_CODIGO = convenio > 0 ? convenio : 0;
        const int taxa = int(MDSettings->LerConfiguracaoInt(QStringLiteral("TXE_CODIGO_SUGESTAO"), 0));
        dados.TXE_CODIGO = taxa > 0 ? taxa : 0;
        return true;
    }
    auto t = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString(); };
    auto i = [&](const char *c) { return int(ds->FieldByName(QString::fromLatin1(c)).asInteger()); };
    dados.CLI_CODIGO = CLI_CODIGO;
    dados.CLI_NOME = t("CLI_NOME");
    dados.CLI_FONE = t("CLI_FONE");
    dados.CLI_ENDERECO = t("CLI_ENDERECO");
    dados.CLI_ENDNUM = i("CLI_ENDNUM");
    dados.CLI_COMPL = t("CLI_COMPL");
    dados.CLI_BAIRRO = t("CLI_BAIRRO");
    dados.CLI_CEP = t("CLI_CEP");
    dados.CID_CODIGO = i("CID_CODIGO");
    dados.CLI_REFERENCIA = t("CLI_REFERENCIA");
    dados.CLI_OBSERVACAO = t("CLI_OBSERVACAO");
    dados.CLI_EMAIL = t("CLI_EMAIL");
    dados.CLI_DTNASC = ds->FieldByName(QStringLiteral("CLI_DTNASC")).asDate();
    dados.CLI_DTCAD = ds->FieldByName(QStringLiteral("CLI_DTCAD")).asDate();
    dados.CNV_CODIGO = i("CNV_CODIGO");
    dados.TXE_CODIGO = i("TXE_CODIGO");
    dados.REG_CODIGO = i("REG_CODIGO");
    dados.LGR_CODIGO = i("LGR_CODIGO");
    dados.CLI_LIMITE = t("CLI_LIMITE").isEmpty() ? QStringLiteral("N") : t("CLI_LIMITE");
    dados.CLI_LIMITEDBT = ds->FieldByName(QStringLiteral("CLI_LIMITEDBT")).asCurrency();
    dados.CLI_BLOQUEADO = t("CLI_BLOQUEADO").isEmpty() ? QStringLiteral("N") : t("CLI_BLOQUEADO");
    dados.CLI_BRINDE = t("CLI_BRINDE").isEmpty() ? QStringLiteral("N") : t("CLI_BRINDE");
    dados.CLI_CARTAO = t("CLI_CARTAO");
    dados.CLI_MATRICULA = t("CLI_MATRICULA");
    dados.CLI_DOTZID = t("CLI_DOTZID");
    dados.DOI_CODIGO = i("DOI_CODIGO");
    dados.DOC_DOCUMENTO = t("DOC_DOCUMENTO");
    dados.CLI_HISTORICO = t("CLI_HISTORICO");
    // In street-registry mode the save keeps no postal code of its own (the street holds it): the
    // box shows the customer's street's, when the registry still has that street (and his region).
    if (m_areaAtuacao && dados.LGR_CODIGO > 0) {
        RuaRegistro rua;
        if (DadosLogradouro(dados.LGR_CODIGO, rua) && (dados.REG_CODIGO <= 0 || rua.REG_CODIGO == dados.REG_CODIGO)) {
            dados.CLI_CEP = rua.LGR_CEP;
            cepRegistro = rua.LGR_CEP;
        }
    }
    return true;
}

bool CadastroCliente::DadosLogradouro(int LGR_CODIGO, RuaRegistro &rua)
{
    rua = {};
    DataSetPtr ds;
    if (LGR_CODIGO <= 0
        || MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 L.LGR_CEP, T.TPL_DESCRICAO, L.REG_CODIGO FROM CADLOGRADOURO L "
                                                "LEFT JOIN CADTIPOLOGRADOURO T ON L.TPL_CODIGO = T.TPL_CODIGO AND L.LOJ_CODIGO = T.LOJ_CODIGO "
                                                "WHERE L.LGR_CODIGO = :LGR AND L.LGR_ATIVO = 'S'"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LGR", LGR_CODIGO}})
               != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    rua.LGR_CEP = ds->FieldByName(QStringLiteral("LGR_CEP")).asString();
    rua.TPL_DESCRICAO = ds->FieldByName(QStringLiteral("TPL_DESCRICAO")).asString().trimmed();
    rua.REG_CODIGO = int(ds->FieldByName(QStringLiteral("REG_CODIGO")).asInteger());
    return true;
}

bool CadastroCliente::ValidarDocumento(int DOI_CODIGO, const QString &documento) const
{
    if (contarDigitos(documento) == 0)
        return true;
    const auto tipo = std::find_if(m_tipos.begin(), m_tipos.end(), [&](const tDadosDocIdentificacao &t) { return t.DOI_CODIGO == DOI_CODIGO; });
    if (tipo == m_tipos.end())
        return true;
    const int posicoes = posicoesMascara(tipo->DOI_MASCARA);
    if ((posicoes > 0 && ValidacaoDocumento::CaracteresDocumento(documento) != posicoes)
        || (tipo->DOI_CODVALIDACAO > 0 && !ValidacaoDocumento::ValidarDocIdentificacao(documento, tipo->DOI_CODVALIDACAO))) {
        Avisos::aviso(QStringLiteral("Número do(a) ") + tipo->DOI_NOME + QStringLiteral(" inválido."));
        return false;
    }
    return true;
}

bool CadastroCliente::ExibirCidade(int CID_CODIGO, QString &cidade)
{
    cidade.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CID_NOME, CID_UF FROM CADCIDADE WHERE CID_CODIGO = :C"), ds, TMDDatabase::ibtAuxiliar,
                              {{"C", CID_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    cidade = ds->FieldByName(QStringLiteral("CID_NOME")).asString().trimmed() + QStringLiteral(" - ")
             + ds->FieldByName(QStringLiteral("CID_UF")).asString().trimmed();
    return true;
}

bool CadastroCliente::ValidarArea(int LGR_CODIGO, int numero, int *REG_CODIGO) const
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT MIN(LGR_INFERIOR) AS INF, MAX(LGR_SUPERIOR) AS SUP FROM CADLOGRADOURO "
                                             "WHERE LGR_CODIGO = :LGR AND LGR_ATIVO = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LGR", LGR_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty() || ds->FieldByName(QStringLiteral("INF")).isNull())
        return false;
    if (numero < ds->FieldByName(QStringLiteral("INF")).asInteger() || numero > ds->FieldByName(QStringLiteral("SUP")).asInteger())
        return false;
    if (REG_CODIGO
        && MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 REG_CODIGO FROM CADLOGRADOURO WHERE LGR_CODIGO = :LGR AND LGR_ATIVO = 'S' "
                                                "AND LGR_INFERIOR <= :N AND LGR_SUPERIOR >= :N"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LGR", LGR_CODIGO}, {"N", numero}})
               == TMDDatabase::rsOk
        && !ds->IsEmpty())
        *REG_CODIGO = int(ds->FieldByName(QStringLiteral("REG_CODIGO")).asInteger());
    return true;
}

int CadastroCliente::ExibirLogradouro(const QString &cep)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT L.LGR_CEP, L.LGR_CODIGO, T.TPL_DESCRICAO, L.LGR_LOGRADOURO FROM CADLOGRADOURO L "
                                             "LEFT JOIN CADTIPOLOGRADOURO T ON L.LOJ_CODIGO = T.LOJ_CODIGO AND L.TPL_CODIGO = T.TPL_CODIGO "
                                             "WHERE L.LOJ_CODIGO = :LOJ AND L.LGR_CEP = :CEP AND L.LGR_ATIVO = 'S' ORDER BY L.LGR_LOGRADOURO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CEP", cep}})
        != TMDDatabase::rsOk)
        return 0;
    const int linhas = ds->RecordCount();
    if (linhas == 0) {
        Avisos::aviso(QStringLiteral("CEP não cadastrado."));
        dados.CLI_CEP.clear();
        dados.CLI_ENDERECO.clear();
        dados.LGR_CODIGO = 0;
    } else if (linhas == 1) {
        dados.CLI_ENDERECO = (ds->FieldByName(QStringLiteral("TPL_DESCRICAO")).asString().trimmed() + QLatin1Char(' ')
                              + ds->FieldByName(QStringLiteral("LGR_LOGRADOURO")).asString().trimmed())
                                 .trimmed()
                                 .left(40);
        dados.CLI_CEP = ds->FieldByName(QStringLiteral("LGR_CEP")).asString();
        dados.LGR_CODIGO = int(ds->FieldByName(QStringLiteral("LGR_CODIGO")).asInteger());
        cepRegistro = dados.CLI_CEP;
    }
    return linhas;
}

std::vector<CadastroCliente::Logradouro> CadastroCliente::Logradouros(const QString &cep)
{
    QString sql = QStringLiteral("SELECT CDL.LGR_CODIGO, COALESCE(CTL.TPL_DESCRICAO || ' ', '') || CDL.LGR_LOGRADOURO AS LGR_LOGRADOURO, CDL.LGR_CEP, "
                                 "CDL.LGR_INFERIOR, CDL.LGR_SUPERIOR, CAR.REG_NOME FROM CADLOGRADOURO CDL "
                                 "LEFT OUTER JOIN CADREGIAO CAR ON CDL.LOJ_CODIGO = CAR.LOJ_CODIGO AND CDL.REG_CODIGO = CAR.REG_CODIGO "
                                 "LEFT JOIN CADTIPOLOGRADOURO CTL ON CDL.LOJ_CODIGO = CTL.LOJ_CODIGO AND CDL.TPL_CODIGO = CTL.TPL_CODIGO "
                                 "WHERE CDL.LOJ_CODIGO = :LOJ AND CDL.LGR_ATIVO = 'S'");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}};
    if (!cep.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CDL.LGR_CEP LIKE :CEP");
        p.emplace_back(QStringLiteral("CEP"), QLatin1Char('%') + cep.trimmed() + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY 2");
    std::vector<Logradouro> r;
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next())
        r.push_back({int(ds->FieldByName(QStringLiteral("LGR_CODIGO")).asInteger()),
                     ds->FieldByName(QStringLiteral("LGR_LOGRADOURO")).asString().trimmed().toUpper(),
                     ds->FieldByName(QStringLiteral("LGR_CEP")).asString(),
                     int(ds->FieldByName(QStringLiteral("LGR_INFERIOR")).asInteger()),
                     int(ds->FieldByName(QStringLiteral("LGR_SUPERIOR")).asInteger()),
                     ds->FieldByName(QStringLiteral("REG_NOME")).asString().toUpper()});
    return r;
}

bool CadastroCliente::unico(const QString &coluna, const SqlValue &valor, QString &quem) const
{
    // coluna is one of the fixed column names of this class, never operator input.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CLI_CODIGO, CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND %1 = :V "
                                             "AND CLI_CODIGO <> :CLI")
                                  .arg(coluna),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"V", valor}, {"CLI", m_novo ? -1 : dados.CLI_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty())
        return true;
    quem = ds->FieldByName(QStringLiteral("CLI_CODIGO")).asString() + QStringLiteral(" - ") + ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    return false;
}

bool CadastroCliente::validar()
{
    DadosCadastroCliente &d = dados;
    m_recusouData = false;
    if (m_areaAtuacao && d.CLI_ENDNUM > 0 && !ValidarArea(d.LGR_CODIGO, d.CLI_ENDNUM)) {
        Avisos::aviso(QStringLiteral("Esse cliente não pertence a sua área de atuação ."));
        return false;
    }
    // The key the fee box holds: a fee entry in mode "T", a region in every other mode. A new
    // customer's suggested fee entry is no region, so it does not stand for an empty box there
    // (the save would clear it and store the customer with neither fee nor region).
    if (chaveTaxa() <= 0 && !m_taxaFixa && !m_areaAtuacao && m_tipoVenda == 2) {
        avisoCadastro(QStringLiteral("Selecione uma taxa de entrega."));
        return false;
    }
    if (d.CNV_CODIGO <= 0) {
        avisoCadastro(QStringLiteral("Selecione um convênio."));
        return false;
    }
    if (d.CLI_FONE.trimmed().isEmpty()) {
        avisoCadastro(QStringLiteral("Preencha um telefone."));
        return false;
    }
    if (m_obrigatorio && contarDigitos(d.DOC_DOCUMENTO) == 0) {
        Avisos::aviso(QStringLiteral("Informe o CPF/CNPJ do Cliente."));
        return false;
    }
    if (!ValidarDocumento(d.DOI_CODIGO, d.DOC_DOCUMENTO))
        return false;
    if (d.CID_CODIGO > 0) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT CID_CODIGO FROM CADCIDADE WHERE CID_CODIGO = :C"), ds, TMDDatabase::ibtAuxiliar,
                                  {{"C", d.CID_CODIGO}})
                != TMDDatabase::rsOk
            || ds->IsEmpty()) {
            Avisos::aviso(QStringLiteral("Código da cidade não cadastrado. "));
            d.CID_CODIGO = 0;
            return false;
        }
    }
    if (m_areaAtuacao) {
        if (d.CLI_ENDERECO.trimmed().isEmpty()) {
            avisoCadastro(QStringLiteral("Selecione o endereço."));
            return false;
        }
        if (d.CLI_ENDNUM <= 0) {
            avisoCadastro(QStringLiteral("Informe o número do endereço."));
            return false;
        }
        if (!ValidarArea(d.LGR_CODIGO, d.CLI_ENDNUM))
            return false;
    }
    if (MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT && MDIdentity->iPDV_TIPOEMISSAOQFX == 0) {
        const std::pair<bool, const char *> faltas[] = {
            {contarDigitos(d.DOC_DOCUMENTO) == 0, "Informe o Documento."},
            {!m_areaAtuacao && d.CLI_ENDERECO.trimmed().isEmpty(), "Informe o endereço."},
            {!m_areaAtuacao && d.CLI_ENDNUM <= 0, "Informe o número do endereço."},
            {d.CLI_BAIRRO.trimmed().isEmpty(), "Informe o Bairro."},
            {d.CID_CODIGO <= 0, "Informe a Cidade."},
            {contarDigitos(d.CLI_CEP) == 0, "Informe o CEP."},
        };
        for (const auto &[falta, texto] : faltas)
            if (falta) {
                avisoCadastro(QString::fromUtf8(texto));
                return false;
            }
    }
    QString quem;
    if (!d.CLI_CARTAO.trimmed().isEmpty() && d.CLI_CARTAO.trimmed().toLongLong() > 0
        // the card compared as a number: "0123" is card 123
        && configSimCadastro(QStringLiteral("CFG_CLITRABCARTAO"))
        && !unico(QStringLiteral("TRIM(LEADING '0' FROM TRIM(CLI_CARTAO))"), QString::number(d.CLI_CARTAO.trimmed().toLongLong()), quem)) {
        avisoCadastro(QStringLiteral("Número de cartão já relacionado a outro cliente \r") + quem);
        return false;
    }
    if (!d.CLI_MATRICULA.trimmed().isEmpty() && configSimCadastro(QStringLiteral("CFG_CLITRABMATRIC"))
        && !unico(QStringLiteral("CLI_MATRICULA"), d.CLI_MATRICULA.trimmed(), quem)) {
        avisoCadastro(QStringLiteral("Número de matrícula já relacionado ao cliente \r") + quem);
        return false;
    }
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_IMPSALDOCTA")).toUpper().contains(QLatin1Char('C')) && d.CLI_MATRICULA.trimmed().isEmpty()) {
        avisoCadastro(QStringLiteral("O sistema está configurado para trabalhar com Integração com Corvimar.\r\n"
                             "Neste caso é obrigatório informar o número da matrícula do cliente."));
        return false;
    }
    if (!d.CLI_DOTZID.trimmed().isEmpty() && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1
        && !unico(QStringLiteral("CLI_DOTZID"), d.CLI_DOTZID.trimmed(), quem)) {
        avisoCadastro(QStringLiteral("ID Dotz já relacionado a outro cliente \r") + quem);
        return false;
    }
    // The birth date is checked after every other field.
    if (d.dataNascimentoInvalida) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Data Inválida."));
        m_recusouData = true;
        return false;
    }
    return true;
}

int CadastroCliente::documento(quint8 componente)
{
    const QString numero = dados.DOC_DOCUMENTO.trimmed();
    if (numero.isEmpty())
        return 0;
    const int loja = MDIdentity->iLOJ_CODIGO;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT DOC_CODIGO FROM CADDOCCONSUMIDOR WHERE LOJ_CODIGO = :LOJ AND DOI_CODIGO = :DOI "
                                             "AND DOC_DOCUMENTO = :DOC"),
                              ds, componente, {{"LOJ", loja}, {"DOI", dados.DOI_CODIGO}, {"DOC", numero}})
        != TMDDatabase::rsOk)
        return -1;
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("DOC_CODIGO")).asInteger());
    const int codigo = MDCounters->GerarControle(loja, QStringLiteral("DOC_CODIGO"),
                                                 MDDatabase->MaxCodigo(loja, QStringLiteral("DOC_CODIGO"), QStringLiteral("CADDOCCONSUMIDOR")) + 1);
    if (codigo <= 0
        || MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) "
                                                  "VALUES (:LOJ, :DOC, :DOI, :NUM)"),
                                   0, componente, {{"LOJ", loja}, {"DOC", codigo}, {"DOI", dados.DOI_CODIGO}, {"NUM", numero}})
               != TMDDatabase::rsOk)
        return -1;
    return codigo;
}

bool CadastroCliente::escrever(quint8 componente)
{
    const DadosCadastroCliente &d = dados;
    const int doc = documento(componente);
    if (doc < 0)
        return false;
    int txe = d.TXE_CODIGO, reg = d.REG_CODIGO;
    int lgr = d.LGR_CODIGO;
    // Street-registry mode: the street and region of the range that holds the number.
    if (m_areaAtuacao) {
        int regiao = 0;
        if (!ValidarArea(lgr, d.CLI_ENDNUM, &regiao))
            lgr = 0;
        reg = regiao;
    }
    // Then the fee columns, in every mode: a region is kept only by the region modes, which
    // clear the fee entry; in mode "T" and the others the region (the street's too) is cleared.
    if (m_modoTaxa == QLatin1String("R") || m_modoTaxa == QLatin1String("B"))
        txe = 0;
    else
        reg = 0; // in the other modes the region only chose its fee entry
    auto nulo = [](int v) { return v > 0 ? SqlValue(v) : SqlValue(); };
    const SqlParams p{{"LOJ", MDIdentity->iLojaPadrao},
                      {"CLI", d.CLI_CODIGO},
                      {"NOME", d.CLI_NOME.trimmed().toUpper().left(40)},
                      {"FONE", d.CLI_FONE.trimmed()},
                      {"ENDERECO", d.CLI_ENDERECO.trimmed().toUpper().left(40)},
                      {"ENDNUM", nulo(d.CLI_ENDNUM)},
                      {"COMPL", d.CLI_COMPL.trimmed().toUpper().left(20)},
                      {"BAIRRO", d.CLI_BAIRRO.trimmed().toUpper().left(20)},
                      {"CEP", m_areaAtuacao ? QString() : d.CLI_CEP},
                      {"CID", nulo(d.CID_CODIGO)},
                      {"REF", d.CLI_REFERENCIA.trimmed().toUpper().left(40)},
                      {"OBS", d.CLI_OBSERVACAO.trimmed().toUpper().left(40)},
                      {"EMAIL", d.CLI_EMAIL.trimmed().toLower().left(50)},
                      {"DTNASC", d.CLI_DTNASC.isValid() ? SqlValue(d.CLI_DTNASC) : SqlValue()},
                      {"DTCAD", d.CLI_DTCAD.isValid() ? SqlValue(d.CLI_DTCAD) : SqlValue()},
                      {"CNV", nulo(d.CNV_CODIGO)},
                      {"TXE", nulo(txe)},
                      {"REG", nulo(reg)},
                      {"LGR", nulo(lgr)},
                      {"LIMITE", d.CLI_LIMITE},
                      {"LIMITEDBT", d.CLI_LIMITEDBT},
                      {"BLOQ", d.CLI_BLOQUEADO},
                      {"BRINDE", d.CLI_BRINDE},
                      {"CARTAO", d.CLI_CARTAO.trimmed()},
                      {"MATRIC", d.CLI_MATRICULA.trimmed().toUpper()},
                      {"DOTZ", MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1 ? d.CLI_DOTZID.trimmed() : QString()},
                      {"DOC", nulo(doc)},
                      {"HIST", d.CLI_HISTORICO.isEmpty() ? QStringLiteral(" ") : d.CLI_HISTORICO}};
    const QString colunas = QStringLiteral(
        "CLI_NOME = :NOME, CLI_FONE = :FONE, CLI_ENDERECO = :ENDERECO, CLI_ENDNUM = :ENDNUM, CLI_COMPL = :COMPL, CLI_BAIRRO = :BAIRRO, "
        "CLI_CEP = :CEP, CID_CODIGO = :CID, CLI_REFERENCIA = :REF, CLI_OBSERVACAO = :OBS, CLI_EMAIL = :EMAIL, CLI_DTNASC = :DTNASC, "
        "CLI_DTCAD = :DTCAD, CNV_CODIGO = :CNV, TXE_CODIGO = :TXE, REG_CODIGO = :REG, LGR_CODIGO = :LGR, CLI_LIMITE = :LIMITE, "
        "CLI_LIMITEDBT = :LIMITEDBT, CLI_BLOQUEADO = :BLOQ, CLI_BRINDE = :BRINDE, CLI_CARTAO = :CARTAO, CLI_MATRICULA = :MATRIC, "
        "CLI_DOTZID = :DOTZ, DOC_CODIGO = :DOC, CLI_HISTORICO = :HIST");
    if (!m_novo)
        return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADCLIENTE SET ") + colunas + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"),
                                       0, componente, p)
               == TMDDatabase::rsOk;
    return MDDatabase->ExecutarSQL(
               QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_COMPL, CLI_BAIRRO, "
                              "CLI_CEP, CID_CODIGO, CLI_REFERENCIA, CLI_OBSERVACAO, CLI_EMAIL, CLI_DTNASC, CLI_DTCAD, CNV_CODIGO, TXE_CODIGO, "
                              "REG_CODIGO, LGR_CODIGO, CLI_LIMITE, CLI_LIMITEDBT, CLI_BLOQUEADO, CLI_BRINDE, CLI_CARTAO, CLI_MATRICULA, "
                              "CLI_DOTZID, DOC_CODIGO, CLI_HISTORICO) VALUES (:LOJ, :CLI, :NOME, :FONE, :ENDERECO, :ENDNUM, :COMPL, :BAIRRO, :CEP, "
                              ":CID, :REF, :OBS, :EMAIL, :DTNASC, :DTCAD, :CNV, :TXE, :REG, :LGR, :LIMITE, :LIMITEDBT, :BLOQ, :BRINDE, "
                              ":CARTAO, :MATRIC, :DOTZ, :DOC, :HIST)"),
               0, componente, p)
           == TMDDatabase::rsOk;
}

bool CadastroCliente::Gravar()
{
    if (!validar())
        return false;
    // A new customer whose code another terminal took meanwhile draws the next one; the row and
    // its document are stored together or not at all.
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        if (m_novo) {
            dados.CLI_CODIGO = MDCounters->GerarControle(MDIdentity->iLojaPadrao, QStringLiteral("CLI_CODIGO"));
            if (dados.CLI_CODIGO <= 0) {
                Avisos::aviso(QStringLiteral("Não foi possível gerar o código do cliente. O cliente não foi gravado."));
                return false;
            }
        }
        TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtPrincipal);
        if (escrever(tr.componente())) {
            tr.confirmar();
            MDLogs->GravarLogBD(MDIdentity->iLOJ_CODIGO, kModuloClientes, m_novo ? 1 : 2, QString::number(dados.CLI_CODIGO));
            m_novo = false;
            return true;
        }
        tr.cancelar();
        DataSetPtr ds;
        const bool ocupado = m_novo
                             && MDDatabase->Consultar(QStringLiteral("SELECT 1 FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), ds,
                                                      TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", dados.CLI_CODIGO}})
                                    == TMDDatabase::rsOk
                             && !ds->IsEmpty();
        if (!ocupado)
            break;
    }
    if (m_novo)
        dados.CLI_CODIGO = 0;
    Avisos::aviso(QStringLiteral("O cliente não foi gravado."));
    return false;
}
