#include "backoffice/config/loja/CadastroLoja.h"

#include "core/Currency.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/counters/TMDCounters.h"
#include "core/db/DataSet.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/Untfuncoes_mensagens.h"


namespace CadastroLoja {

namespace {

constexpr qint64 ViolacaoChaveEstrangeira = 335544466;
constexpr qint64 ExcecaoRegra = 335544517;

// Columns written as the text typed.
const char *const Textos[] = {"LOJ_RAZAOSOCIAL", "LOJ_FANTASIA",     "LOJ_IE",           "LOJ_IM",          "LOJ_CNAE",
                              "LOJ_CODSUFRAMA",  "LOJ_EMPCALLCODIGO", "LOJ_ENDERECO",     "LOJ_ENDNUM",      "LOJ_COMPL",
                              "LOJ_BAIRRO",      "LOJ_CEP",          "LOJ_FONE",         "LOJ_FAX",         "LOJ_HOMEPAGE",
                              "LOJ_EMAIL",       "LOJ_PROP",         "LOJ_CONTNOME",     "LOJ_CONTCRC",     "LOJ_CONTCPF",
                              "LOJ_CONTCNPJ",    "LOJ_CONTENDERECO", "LOJ_CONTENDNUM",   "LOJ_CONTCOMPL",   "LOJ_CONTBAIRRO",
                              "LOJ_CONTCEP",     "LOJ_CONTFONE",     "LOJ_CONTFAX",      "LOJ_CONTEMAIL",   "LOJ_IDENTPJEX",
                              "LOJ_IDENTPJEXLEGENDA", "LOJ_NRESTABLEGENDA", "LOJ_REPLEGIDENTPJEX", "LOJ_REPLEGRAZAOSOCIAL"};
// Texts written as null when empty.
const char *const TextosNulos[] = {"LOJ_NIT", "LOJ_LFECODVERSAOSRP", "LOJ_LFETIPOESCFISCAL"};
// Whole numbers, null when empty.
const char *const Inteiros[] = {"CID_CODIGO", "CID_CODIGOCONT", "LOJ_NRESTABELECIMENTO", "LOJ_PARTIMBNUMERO", "LOJ_ANGFATNUMATUAL",
                                "LOJ_MOEDACUPOM", "LOJ_CALLCODIGO"};
const char *const Aliquotas[] = {"LOJ_ALIQPIS", "LOJ_ALIQCOFINS", "LOJ_ALIQSIMPLES"};
const char *const Tecnico[] = {"TEC_NOME", "TEC_CPF", "TEC_CNPJ", "TEC_FONE", "TEC_FAX", "TEC_EMAIL"};

// The digits of a text as a number; 0 when there are none.
qint64 numeroDe(const QString &s)
{
    return Untfuncoes::ApenasNumerosStr(s).left(18).toLongLong();
}

SqlValue textoOuNulo(const QString &s)
{
    return s.trimmed().isEmpty() ? SqlValue() : SqlValue(s.trimmed());
}

SqlValue inteiroOuNulo(const QString &s)
{
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    return ok ? SqlValue(v) : SqlValue();
}

SqlValue aliquota(const QString &s)
{
    bool ok = false;
    const Currency c = Currency::fromString(s, &ok); // either decimal mark
    return ok ? SqlValue(c) : SqlValue(Currency());
}

// An empty validity date is kept as the zero date.
SqlValue data(const QDate &d)
{
    return SqlValue(d.isValid() ? d : QDate(1899, 12, 30));
}

QDate lerData(const SqlValue &v)
{
    const QDate d = v.isNull() ? QDate() : v.asDate();
    return d == QDate(1899, 12, 30) ? QDate() : d;
}

QString mostrar(const SqlValue &v)
{
    return v.isNull() ? QString() : v.asString().trimmed();
}

// `uf` comes back with the state of the store's city.
SqlParams parametrosLoja(TMDCore &md, const Loja &l, QString &uf)
{
    SqlParams p;
    for (const char *c : Textos)
        p.emplace_back(QLatin1String(c), l[QLatin1String(c)]);
    for (const char *c : TextosNulos)
        p.emplace_back(QLatin1String(c), textoOuNulo(l[QLatin1String(c)]));
    for (const char *c : Inteiros)
        p.emplace_back(QLatin1String(c), inteiroOuNulo(l[QLatin1String(c)]));
    for (const char *c : Aliquotas)
        p.emplace_back(QLatin1String(c), aliquota(l[QLatin1String(c)]));
    // without its mask, letters kept (the alphanumeric CNPJ)
    p.emplace_back(QStringLiteral("LOJ_CNPJ"), Untfuncoes::DocumentoSemMascara(l[QStringLiteral("LOJ_CNPJ")]));
    p.emplace_back(QStringLiteral("LOJ_CRT"), l[QStringLiteral("LOJ_CRT")].toInt());
    p.emplace_back(QStringLiteral("LOJ_PARTIMBDATAINI"), data(l.timbradoInicio));
    p.emplace_back(QStringLiteral("LOJ_PARTIMBDATAFIM"), data(l.timbradoFim));
    // The readers of the store's address take the city's name and state from the row itself.
    QString nome = NomeCidade(md, l[QStringLiteral("CID_CODIGO")], &uf);
    nome.chop(uf.size());
    p.emplace_back(QStringLiteral("LOJ_CIDADE"), nome.trimmed());
    p.emplace_back(QStringLiteral("LOJ_UF"), uf);
    return p;
}

SqlParams parametrosTecnico(const Loja &l, int codigo)
{
    SqlParams p{{"LOJ_CODIGO", codigo}};
    for (const char *c : Tecnico) {
        const QString col = QLatin1String(c);
        const QString v = l[col];
        if (col == QLatin1String("TEC_CPF"))
            p.emplace_back(col, textoOuNulo(Untfuncoes::ApenasNumerosStr(v)));
        else if (col == QLatin1String("TEC_CNPJ")) // the alphanumeric one keeps its letters
            p.emplace_back(col, textoOuNulo(Untfuncoes::DocumentoSemMascara(v).remove(QLatin1Char('_'))));
        else
            p.emplace_back(col, v);
    }
    return p;
}

QStringList nomes(const SqlParams &p)
{
    QStringList l;
    for (const auto &[n, v] : p)
        l << n;
    return l;
}

bool cpfValido(const QString &s)
{
    return Untfuncoes::ValidarCpf(s);
}

bool cnpjValido(const QString &s)
{
    return Untfuncoes::ValidarCnpj(s);
}

} // namespace

int ProximoCodigo(TMDCore &md)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT COALESCE(MAX(LOJ_CODIGO), 0) + 1 AS PROXIMO FROM CADLOJA"), ds, TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return 1;
    return int(qMin<qint64>(9999, ds->FieldByName(QStringLiteral("PROXIMO")).asInteger()));
}

QString NomeCidade(TMDCore &md, const QString &codigo, QString *uf)
{
    if (uf)
        uf->clear();
    bool ok = false;
    const int c = codigo.trimmed().toInt(&ok);
    DataSetPtr ds;
    if (!ok || MDDatabase(md).Consultar(QStringLiteral("SELECT CID_NOME, CID_UF FROM CADCIDADE WHERE CID_CODIGO = :C"), ds, TMDDatabase::ibtAuxiliar,
                                        {{"C", c}})
                   != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    const QString estado = mostrar(ds->FieldByName(QStringLiteral("CID_UF")));
    if (uf)
        *uf = estado;
    return mostrar(ds->FieldByName(QStringLiteral("CID_NOME"))) + QLatin1Char(' ') + estado;
}

QString NomeMoeda(TMDCore &md, const QString &codigo)
{
    bool ok = false;
    const int c = codigo.trimmed().toInt(&ok);
    DataSetPtr ds;
    if (!ok || MDDatabase(md).Consultar(QStringLiteral("SELECT MOE_NOME FROM CADMOEDA WHERE LOJ_CODIGO = :LOJ AND MOE_CODIGO = :C"), ds,
                                        TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"C", c}})
                   != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return mostrar(ds->FieldByName(QStringLiteral("MOE_NOME")));
}

bool Ler(TMDCore &md, int codigo, Loja &l)
{
    QStringList cols;
    for (const char *c : Textos)
        cols << QLatin1String(c);
    for (const char *c : TextosNulos)
        cols << QLatin1String(c);
    for (const char *c : Inteiros)
        cols << QLatin1String(c);
    for (const char *c : Aliquotas)
        cols << QLatin1String(c);
    cols << QStringLiteral("LOJ_CNPJ") << QStringLiteral("LOJ_CRT") << QStringLiteral("LOJ_CODLJSITE") << QStringLiteral("LOJ_CODFRSITE");
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT %1, LOJ_PARTIMBDATAINI, LOJ_PARTIMBDATAFIM FROM CADLOJA WHERE LOJ_CODIGO = :C")
                                     .arg(cols.join(QStringLiteral(", "))),
                                 ds, TMDDatabase::ibtAuxiliar, {{"C", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    l = Loja{};
    l.codigo = codigo;
    for (const QString &c : cols)
        l.campos[c] = mostrar(ds->FieldByName(c));
    for (const char *c : Aliquotas) {
        const SqlValue v = ds->FieldByName(QLatin1String(c));
        l.campos[QLatin1String(c)] = v.isNull() ? QString() : v.asCurrency().toString(2);
    }
    const int crt = l[QStringLiteral("LOJ_CRT")].toInt();
    l.campos[QStringLiteral("LOJ_CRT")] = crt >= 1 && crt <= 3 ? QString::number(crt) : QString();
    l.timbradoInicio = lerData(ds->FieldByName(QStringLiteral("LOJ_PARTIMBDATAINI")));
    l.timbradoFim = lerData(ds->FieldByName(QStringLiteral("LOJ_PARTIMBDATAFIM")));
    // The invoice number shown is the counter of the store shown, not the column. Not the counter
    // of the store the program runs for: each store numbers its own invoices (the receipt takes
    // the number from its own store's counter), so showing another store's number and saving it
    // back would move that other store's numbering.
    l.campos[QStringLiteral("LOJ_ANGFATNUMATUAL")] = QString::number(MDCounters(md).ExibirControle(codigo, QStringLiteral("ANG_CODIGO")));
    DataSetPtr tec;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT TEC_NOME, TEC_CPF, TEC_CNPJ, TEC_FONE, TEC_FAX, TEC_EMAIL FROM CADLOJATECNICO WHERE LOJ_CODIGO = :C"),
                                 tec, TMDDatabase::ibtAuxiliar, {{"C", codigo}})
            == TMDDatabase::rsOk
        && !tec->IsEmpty()) {
        for (const char *c : Tecnico)
            l.campos[QLatin1String(c)] = mostrar(tec->FieldByName(QLatin1String(c)));
        if (!l[QStringLiteral("TEC_CPF")].isEmpty())
            l.campos[QStringLiteral("TEC_CPF")] = l[QStringLiteral("TEC_CPF")].rightJustified(11, QLatin1Char('0'));
        if (!l[QStringLiteral("TEC_CNPJ")].isEmpty())
            l.campos[QStringLiteral("TEC_CNPJ")] = l[QStringLiteral("TEC_CNPJ")].rightJustified(14, QLatin1Char('0'));
    }
    (void)NomeCidade(md, l[QStringLiteral("CID_CODIGO")], &l.ufCidade);
    return true;
}

bool NumeroZero(const Loja &l)
{
    return numeroDe(l[QStringLiteral("LOJ_ENDNUM")]) == 0;
}

Recusa Validar(TMDCore &md, const Loja &l)
{
    if (Recusa r = ValidarAteNumero(md, l))
        return r;
    return ValidarDepoisDoNumero(md, l);
}

Recusa ValidarAteNumero(TMDCore &md, const Loja &l)
{
    auto vazio = [&](const char *c) { return l[QLatin1String(c)].isEmpty(); };
    auto r = [](const QString &m, const char *c) { return Recusa{m, QLatin1String(c)}; };
    if (!vazio("LOJ_MOEDACUPOM") && NomeMoeda(md, l[QStringLiteral("LOJ_MOEDACUPOM")]).isEmpty())
        return r(QStringLiteral("Código moeda não cadastrado."), "LOJ_MOEDACUPOM");
    if (vazio("LOJ_RAZAOSOCIAL"))
        return r(QStringLiteral("Preencha o campo RAZÃO SOCIAL."), "LOJ_RAZAOSOCIAL");
    if (vazio("LOJ_FANTASIA"))
        return r(QStringLiteral("Preencha o campo FANTASIA."), "LOJ_FANTASIA");
    if (!Untfuncoes::ValidarCnpjCpf(l[QStringLiteral("LOJ_CNPJ")]))
        return r(QStringLiteral("CNPJ inválido."), "LOJ_CNPJ");
    if (vazio("LOJ_IE"))
        return r(QStringLiteral("Preencha o campo I.E."), "LOJ_IE");
    if (vazio("LOJ_ENDERECO"))
        return r(QStringLiteral("Preencha o campo ENDEREÇO."), "LOJ_ENDERECO");
    if (vazio("CID_CODIGO"))
        return r(QStringLiteral("Preencha o campo código da CIDADE."), "CID_CODIGO");
    if (NomeCidade(md, l[QStringLiteral("CID_CODIGO")]).isEmpty())
        return r(QStringLiteral("Código da cidade não cadastrado."), "CID_CODIGO");
    if (!vazio("CID_CODIGOCONT") && NomeCidade(md, l[QStringLiteral("CID_CODIGOCONT")]).isEmpty())
        return r(QStringLiteral("Código da cidade do contabilista não cadastrado."), "CID_CODIGOCONT");
    if (numeroDe(l[QStringLiteral("LOJ_CEP")]) == 0)
        return r(QStringLiteral("CEP inválido."), "LOJ_CEP");
    if (vazio("LOJ_FONE"))
        return r(QStringLiteral("Preencha o campo TELEFONE."), "LOJ_FONE");
    if (numeroDe(l[QStringLiteral("LOJ_FONE")]) <= 0)
        return r(QStringLiteral("TELEFONE inválido."), "LOJ_FONE");
    if (vazio("LOJ_PROP"))
        return r(QStringLiteral("Preencha o campo PROPRIETÁRIO."), "LOJ_PROP");
    if (vazio("LOJ_CNAE") && !vazio("LOJ_IM"))
        return r(QStringLiteral("O campo CNAE se torna obrigatório caso seja informado a I.M."), "LOJ_CNAE");
    if (!Untfuncoes::ApenasNumerosStr(l[QStringLiteral("LOJ_CONTFONE")]).isEmpty() && numeroDe(l[QStringLiteral("LOJ_CONTFONE")]) <= 0)
        return r(QStringLiteral("TELEFONE inválido."), "LOJ_CONTFONE");
    if (!Untfuncoes::ApenasNumerosStr(l[QStringLiteral("LOJ_CONTCPF")]).isEmpty() && !cpfValido(l[QStringLiteral("LOJ_CONTCPF")]))
        return r(QStringLiteral("CPF inválido."), "LOJ_CONTCPF");
    if (!Untfuncoes::ApenasNumerosStr(l[QStringLiteral("LOJ_CONTCNPJ")]).isEmpty() && !cnpjValido(l[QStringLiteral("LOJ_CONTCNPJ")]))
        return r(QStringLiteral("CNPJ inválido."), "LOJ_CONTCNPJ");
    if (!vazio("LOJ_NRESTABELECIMENTO")) {
        const qint64 n = l[QStringLiteral("LOJ_NRESTABELECIMENTO")].toLongLong();
        if (n >= 32768)
            return r(QStringLiteral("O número do estabelecimento deve ser menor que 32768."), "LOJ_NRESTABELECIMENTO");
        if (n < -32768)
            return r(QStringLiteral("O número do estabelecimento deve ser maior que -32768."), "LOJ_NRESTABELECIMENTO");
    }
    const bool inicioDado = l.timbradoInicio.isValid() || l.timbradoInicioInvalido;
    const bool fimDado = l.timbradoFim.isValid() || l.timbradoFimInvalido;
    if (!vazio("LOJ_PARTIMBNUMERO") || inicioDado || fimDado) {
        if (vazio("LOJ_PARTIMBNUMERO"))
            return r(QStringLiteral("Digite o número do timbrado."), "LOJ_PARTIMBNUMERO");
        if (!inicioDado)
            return r(QStringLiteral("Digite a data inicial de validade do timbrado."), "LOJ_PARTIMBDATAINI");
        if (!fimDado)
            return r(QStringLiteral("Digite a data final de validade do timbrado."), "LOJ_PARTIMBDATAFIM");
        if (!l.timbradoInicio.isValid())
            return r(QStringLiteral("Data inicial inválida."), "LOJ_PARTIMBDATAINI");
        if (!l.timbradoFim.isValid())
            return r(QStringLiteral("Data final inválida."), "LOJ_PARTIMBDATAFIM");
        if (l.timbradoFim < l.timbradoInicio)
            return r(QStringLiteral("Data final de validade do timbrado deve ser maior ou igual à data inicial."), "LOJ_PARTIMBDATAINI");
    }
    return {};
}

Recusa ValidarDepoisDoNumero(TMDCore &md, const Loja &l)
{
    auto vazio = [&](const char *c) { return l[QLatin1String(c)].isEmpty(); };
    auto r = [](const QString &m, const char *c) { return Recusa{m, QLatin1String(c)}; };
    if (l.editandoFatura && vazio("LOJ_ANGFATNUMATUAL"))
        return r(QStringLiteral("Digite o número atual da fatura."), "LOJ_ANGFATNUMATUAL");
    if (MDIdentity(md).gb_NFCSAT) {
        if (l[QStringLiteral("LOJ_CRT")].toInt() < 1)
            return r(QStringLiteral("Selecione um CRT."), "LOJ_CRT");
        if (l[QStringLiteral("LOJ_CRT")].toInt() == 1 && aliquota(l[QStringLiteral("LOJ_ALIQSIMPLES")]).asCurrency() <= Currency())
            return r(QStringLiteral("Informe uma Aliq. Simples Nacional."), "LOJ_ALIQSIMPLES");
    }
    if (!Untfuncoes::ApenasNumerosStr(l[QStringLiteral("TEC_CNPJ")]).isEmpty() && !cnpjValido(l[QStringLiteral("TEC_CNPJ")]))
        return r(QStringLiteral("CNPJ do Técnico inválido."), "TEC_CNPJ");
    if (!Untfuncoes::ApenasNumerosStr(l[QStringLiteral("TEC_CPF")]).isEmpty() && !cpfValido(l[QStringLiteral("TEC_CPF")]))
        return r(QStringLiteral("CPF do Técnico inválido."), "TEC_CPF");
    return {};
}

bool Gravar(TMDCore &md, Loja &l, bool inclusao, bool *estadoMudou)
{
    TMDDatabase &db = MDDatabase(md);
    QString uf;
    const SqlParams loja = parametrosLoja(md, l, uf);
    const int digitado = l.codigo;
    db.IniciarTransacao(TMDDatabase::ibtPrincipal);
    if (inclusao) {
        QStringList cols = nomes(loja);
        QStringList marcas;
        for (const QString &c : cols)
            marcas << QLatin1Char(':') + c;
        const QString sql = QStringLiteral("INSERT INTO CADLOJA (LOJ_CODIGO, %1) VALUES (:COD, %2)").arg(cols.join(QStringLiteral(", ")),
                                                                                                     marcas.join(QStringLiteral(", ")));
        // Another terminal may have taken the code meanwhile: the next free one is used.
        quint8 rs = TMDDatabase::rsChaveDuplicada;
        for (int c = digitado; rs == TMDDatabase::rsChaveDuplicada && c <= 9999; ++c) {
            SqlParams p = loja;
            p.emplace_back(QStringLiteral("COD"), c);
            rs = db.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p);
            if (rs == TMDDatabase::rsOk)
                l.codigo = c;
        }
        const SqlParams tec = parametrosTecnico(l, l.codigo);
        if (rs != TMDDatabase::rsOk
            || db.ExecutarSQL(QStringLiteral("INSERT INTO CADLOJATECNICO (LOJ_CODIGO, TEC_NOME, TEC_CPF, TEC_CNPJ, TEC_FONE, TEC_FAX, TEC_EMAIL) "
                                             "VALUES (:LOJ_CODIGO, :TEC_NOME, :TEC_CPF, :TEC_CNPJ, :TEC_FONE, :TEC_FAX, :TEC_EMAIL)"),
                              0, TMDDatabase::ibtPrincipal, tec)
                   != TMDDatabase::rsOk) {
            db.CancelarTransacao(TMDDatabase::ibtPrincipal);
            l.codigo = digitado;
            return false;
        }
    } else {
        SqlParams p = loja;
        p.emplace_back(QStringLiteral("LOJ_CODLJSITE"), l[QStringLiteral("LOJ_CODLJSITE")]);
        p.emplace_back(QStringLiteral("LOJ_CODFRSITE"), l[QStringLiteral("LOJ_CODFRSITE")]);
        QStringList sets;
        for (const QString &c : nomes(p))
            sets << QStringLiteral("%1 = :%1").arg(c);
        p.emplace_back(QStringLiteral("COD"), l.codigo);
        const SqlParams tec = parametrosTecnico(l, l.codigo);
        if (db.ExecutarSQL(QStringLiteral("UPDATE CADLOJA SET %1 WHERE LOJ_CODIGO = :COD").arg(sets.join(QStringLiteral(", "))), 0,
                           TMDDatabase::ibtPrincipal, p)
                != TMDDatabase::rsOk
            || db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADLOJATECNICO (LOJ_CODIGO, TEC_NOME, TEC_CPF, TEC_CNPJ, TEC_FONE, TEC_FAX, "
                                             "TEC_EMAIL) VALUES (:LOJ_CODIGO, :TEC_NOME, :TEC_CPF, :TEC_CNPJ, :TEC_FONE, :TEC_FAX, :TEC_EMAIL) "
                                             "MATCHING (LOJ_CODIGO)"),
                              0, TMDDatabase::ibtPrincipal, tec)
                   != TMDDatabase::rsOk) {
            db.CancelarTransacao(TMDDatabase::ibtPrincipal);
            return false;
        }
    }
    db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 2, inclusao ? 1 : 2,
                           QStringLiteral("%1 - %2").arg(digitado).arg(l[QStringLiteral("LOJ_FANTASIA")]));
    // The number typed sets the counter of the store saved (see Ler), never the current store's.
    if (!l[QStringLiteral("LOJ_ANGFATNUMATUAL")].isEmpty())
        (void)MDCounters(md).GerarControle(l.codigo, QStringLiteral("ANG_CODIGO"), l[QStringLiteral("LOJ_ANGFATNUMATUAL")].toInt(), true);
    if (estadoMudou)
        *estadoMudou = uf != l.ufCidade;
    l.ufCidade = uf;
    return true;
}

bool Excluir(TMDCore &md, int codigo, const QString &fantasia)
{
    TMDDatabase &db = MDDatabase(md);
    const SqlParams p{{"C", codigo}};
    try {
        auto tr = db.ibdConexao()->startTransaction();
        db.ibdConexao()->execute(*tr, QStringLiteral("DELETE FROM CADLOJATECNICO WHERE LOJ_CODIGO = :C"), p);
        db.ibdConexao()->execute(*tr, QStringLiteral("DELETE FROM CADLOJA WHERE LOJ_CODIGO = :C"), p);
        tr->commit();
    } catch (const FbError &e) {
        if (e.has(ViolacaoChaveEstrangeira) || e.has(ExcecaoRegra)) {
            Untfuncoes::MensagemFK();
            return false;
        }
        (void)db.TratarErro(e, QStringLiteral("CadastroLoja::Excluir"), QStringLiteral("DELETE FROM CADLOJA"));
        return false;
    }
    TMDIdentity &id = MDIdentity(md);
    MDLogs(md).GravarLogBD(id.iLojaPadrao, 2, 3, QStringLiteral("%1 - %2").arg(codigo).arg(fantasia.trimmed()));
    if (id.iLOJ_CODIGO == codigo)
        id.iLOJ_CODIGO = 0;
    if (id.iLojaPadrao == codigo)
        id.iLojaPadrao = 0;
    return true;
}

} // namespace CadastroLoja
