/*
 * Fills a report template with rows and turns it into an HTML document that is painted on a paged
 * device or saved as PDF. Carregar resets the object and reads the template, the Definir methods
 * add values, statements or ready rows, and Executar turns everything into display text held in
 * m_linhas and in each item. html, Desenhar and SalvarPdf only read that text, so they have to
 * come after Executar. Rows come from one of three sources, tried in this order: the data packet,
 * the caller's values, the SQL. The functions at the end reach the single shared report and build
 * a template's path.
 */
#include "printing/RelatorioWindows.h"
#include "core/startup/Pastas.h"

#include "printing/PacoteDados.h"

#include "core/Currency.h"
#include "core/Untfuncoes_ini.h"
#include "core/db/DataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

// Formats one value as cell text by the type it holds, not by the column. A null gives an empty
// cell, and an amount or real without a format of its own takes two decimals.
QString celula(const SqlValue &v, const QString &formato)
{
    if (v.isNull())
        return {};
    const auto &s = v.storage();
    if (std::holds_alternative<Currency>(s) || std::holds_alternative<double>(s))
        return v.asCurrency().format(formato.isEmpty() ? QStringLiteral("###,##0.00") : formato);
    // A whole number is formatted only when the column asks for it; otherwise it falls through to
    // asString, so a code or control number is not treated as an amount.
    if (std::holds_alternative<qint64>(s) && !formato.isEmpty())
        return Currency(v.asInteger()).format(formato);
    if (std::holds_alternative<QDate>(s))
        return v.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (std::holds_alternative<QDateTime>(s))
        return v.asDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (std::holds_alternative<QTime>(s))
        return v.asTime().toString(QStringLiteral("HH:mm:ss"));
    return v.asString();
}

// Maps the template's word to the HTML one; an empty or unknown word aligns left.
QString alinhamento(const QString &a)
{
    if (a == QLatin1String("direita"))
        return QStringLiteral("right");
    if (a == QLatin1String("centro"))
        return QStringLiteral("center");
    return QStringLiteral("left");
}

} // namespace

// The object is reset before the file is opened, so a failed load also drops the template that was
// there. Parameters, statements and rows given before this call are lost; set them after it.
bool RelatorioWindows::Carregar(const QString &Arquivo, QString &Erro)
{
    *this = RelatorioWindows();
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Erro = QStringLiteral("Arquivo: ") + Arquivo + QStringLiteral("\nnão encontrado.");
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    const QJsonObject o = doc.object();
    // Only the presence of "sql" or "dados" is required, so an empty "sql" is accepted for a
    // screen to fill through DefinirSQL. A root that is not an object yields an empty one and is
    // refused here too.
    if (pe.error != QJsonParseError::NoError || (!o.contains(QStringLiteral("sql")) && !o.contains(QStringLiteral("dados")))) {
        Erro = QStringLiteral("O arquivo ") + Arquivo + QStringLiteral(" não é um modelo de relatório válido.");
        return false;
    }
    m_titulo = o.value(QStringLiteral("titulo")).toString();
    m_sql = o.value(QStringLiteral("sql")).toString();
    m_dados = o.value(QStringLiteral("dados")).toString();
    m_rodape = o.value(QStringLiteral("rodape")).toString();
    m_paisagem = o.value(QStringLiteral("paisagem")).toBool();
    m_monoespacado = o.value(QStringLiteral("monoespacado")).toBool();
    const QJsonObject p = o.value(QStringLiteral("parametros")).toObject();
    for (auto it = p.begin(); it != p.end(); ++it)
        m_tipos[it.key()] = it.value().toString();
    const auto colunas = [](const QJsonValue &lista) {
        std::vector<Coluna> cs;
        for (const QJsonValue &c : lista.toArray()) {
            const QJsonObject co = c.toObject();
            Coluna col;
            col.campo = co.value(QStringLiteral("campo")).toString();
            // Without a title of its own the column shows its field name; an empty title in the
            // template stays empty.
            col.titulo = co.value(QStringLiteral("titulo")).toString(col.campo);
            col.alinhamento = co.value(QStringLiteral("alinhamento")).toString();
            col.formato = co.value(QStringLiteral("formato")).toString();
            // toInt gives 0 for anything but a whole JSON number, so 12.5 or "15" in quotes counts
            // as no width.
            col.largura = co.value(QStringLiteral("largura")).toInt();
            cs.push_back(col);
        }
        return cs;
    };
    m_colunas = colunas(o.value(QStringLiteral("colunas")));
    const QJsonObject itens = o.value(QStringLiteral("itens")).toObject();
    for (auto it = itens.begin(); it != itens.end(); ++it) {
        bool numero = false;
        const int n = it.key().toInt(&numero);
        // A key that is not a number is refused, and so is "0", because 0 stands for the first
        // dataset in DefinirSQL, sql and registros.
        if (!numero || n < 1) {
            Erro = QStringLiteral("O arquivo ") + Arquivo + QStringLiteral(" não é um modelo de relatório válido.");
            return false;
        }
        const QJsonObject io = it.value().toObject();
        // The map orders items by number, so item 2 is run and drawn before item 10 although the
        // key "10" sorts before "2" as text.
        Item &item = m_itens[n];
        item.titulo = io.value(QStringLiteral("titulo")).toString();
        item.sql = io.value(QStringLiteral("sql")).toString();
        item.condicao = io.value(QStringLiteral("condicao")).toString();
        item.colunas = colunas(io.value(QStringLiteral("colunas")));
    }
    // Set last, since carregado() tests this path: a load that failed halfway leaves it empty and
    // counts as not loaded.
    m_arquivo = Arquivo;
    return true;
}

// Names come in the map's sorted order, not in the order the template lists them.
QStringList RelatorioWindows::parametros() const
{
    QStringList l;
    for (const auto &[nome, tipo] : m_tipos)
        l << nome;
    return l;
}

// The name must match the declared one in case as well. Except for a "logico", the value is stored
// without being checked against the declared kind, and a null counts as a given value.
bool RelatorioWindows::DefinirParametro(const QString &Nome, const SqlValue &Valor)
{
    const auto tipo = m_tipos.find(Nome);
    if (tipo == m_tipos.end())
        return false;
    if (tipo->second == QLatin1String("logico")) {
        // A Boolean is kept as 1 or 0, what a statement compares and a condition reads.
        const bool v = Valor.isNull() ? false
                       : std::holds_alternative<qint64>(Valor.storage()) ? Valor.asInteger() != 0
                                                                          : flagS(Valor);
        m_valores[Nome] = SqlValue(qint64(v ? 1 : 0));
        return true;
    }
    m_valores[Nome] = Valor;
    return true;
}

// A name without a value is false, so an item whose condition was never set is left out.
bool RelatorioWindows::verdadeiro(const QString &Parametro) const
{
    const auto v = m_valores.find(Parametro);
    return v != m_valores.end() && v->second.asInteger() != 0;
}

// The statement and its values are replaced together, so values brought for an earlier statement
// are not bound to the new one.
bool RelatorioWindows::DefinirSQL(int Item, const QString &sql, const SqlParams &Valores)
{
    if (Item == 0) {
        m_sql = sql;
        m_valoresSql = Valores;
        return true;
    }
    const auto it = m_itens.find(Item);
    if (it == m_itens.end())
        return false;
    it->second.sql = sql;
    it->second.valores = Valores;
    return true;
}

QString RelatorioWindows::sql(int Item) const
{
    if (Item == 0)
        return m_sql;
    const auto it = m_itens.find(Item);
    return it == m_itens.end() ? QString() : it->second.sql;
}

int RelatorioWindows::registros(int Item) const
{
    if (Item == 0)
        return registros();
    const auto it = m_itens.find(Item);
    return it == m_itens.end() ? 0 : int(it->second.linhas.size());
}

void RelatorioWindows::DefinirValores(const QStringList &Campos, std::vector<std::vector<SqlValue>> Linhas)
{
    // A flag of its own tells "no rows" from "not given": an empty grid prints an empty report
    // instead of running the SQL. It stays on until Carregar or Limpar resets the object.
    m_comValores = true;
    m_camposValores.clear();
    // Upper case here matches the upper-cased column name Executar looks up, so field names match
    // whatever their case.
    for (const QString &c : Campos)
        m_camposValores << c.toUpper();
    m_valoresLinhas = std::move(Linhas);
}

namespace {

// Tells whether the statement uses :Nome, ignoring case. The word boundary keeps a name from
// matching a longer one: pLOJA is found in ":ploja" but not in ":pLOJA2" or ":pLOJA_X".
bool nomeia(const QString &Sql, const QString &Nome)
{
    return Sql.contains(QRegularExpression(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(Nome)), QRegularExpression::CaseInsensitiveOption));
}

// Ignores case as nomeia does, so both agree on which parameter a name means.
bool traz(const SqlParams &Valores, const QString &Nome)
{
    return std::any_of(Valores.begin(), Valores.end(), [&](const auto &p) { return p.first.compare(Nome, Qt::CaseInsensitive) == 0; });
}

} // namespace

bool RelatorioWindows::Executar(TMDDatabase &Banco, QString &Erro)
{
    // Rows are cleared first so that a second run does not add to the first. This also drops rows
    // set through DefinirLinhas.
    m_linhas.clear();
    for (auto &[n, item] : m_itens)
        item.linhas.clear();
    // A packet report ends here: no parameter is asked for and no item statement is run.
    if (!m_dados.isEmpty())
        return lerPacote(Erro);
    // A missing value is caught before any statement runs. This includes a parameter that only the
    // title or footer uses.
    for (const auto &[nome, tipo] : m_tipos) {
        if (m_valores.count(nome) || tipo == QLatin1String("logico") || traz(m_valoresSql, nome))
            continue; // a Boolean left without a value is false
        if (m_comValores && nomeia(m_sql, nome))
            continue; // the SQL is not run: the caller gave its rows
        Erro = QStringLiteral("Parâmetro sem valor no relatório: ") + nome;
        return false;
    }
    if (m_comValores) {
        for (const std::vector<SqlValue> &linha : m_valoresLinhas) {
            QStringList l;
            for (const Coluna &c : m_colunas) {
                // A column the caller gave no field for, or a row shorter than the field list,
                // gives an empty cell, so cells stay in line with the columns.
                const int i = int(m_camposValores.indexOf(c.campo.toUpper()));
                l << (i >= 0 && i < int(linha.size()) ? celula(linha[size_t(i)], c.formato) : QString());
            }
            m_linhas.push_back(l);
        }
    } else if (!executarSql(Banco, m_sql, m_valoresSql, m_colunas, m_linhas, Erro)) {
        return false;
    }
    for (auto &[n, item] : m_itens) {
        if (item.sql.trimmed().isEmpty() || (!item.condicao.isEmpty() && !verdadeiro(item.condicao)))
            continue; // nothing to run, or a section the template leaves out
        // The first item that fails ends the run; rows already gathered stay until the next
        // Executar clears them.
        if (!executarSql(Banco, item.sql, item.valores, item.colunas, item.linhas, Erro))
            return false;
    }
    return true;
}

// Runs one statement and appends its rows as text. The results go out through the references, so
// the same code serves the first dataset and each item.
bool RelatorioWindows::executarSql(TMDDatabase &Banco, const QString &Sql, const SqlParams &Proprios, std::vector<Coluna> &Colunas,
                                   std::vector<QStringList> &Linhas, QString &Erro) const
{
    // The statement binds what its caller gave with it, then the declared parameters it names;
    // the others serve the title and footer.
    SqlParams params;
    // Values the statement does not name are dropped. These go in first and win over a declared
    // parameter of the same name: with pLOJA = 2 given here and pLOJA = 1 set through
    // DefinirParametro, 2 is bound.
    for (const auto &p : Proprios)
        if (nomeia(Sql, p.first))
            params.push_back(p);
    for (const auto &[nome, tipo] : m_tipos) {
        if (!nomeia(Sql, nome) || traz(params, nome))
            continue;
        const auto v = m_valores.find(nome);
        if (v != m_valores.end())
            params.emplace_back(nome, v->second);
        else if (tipo == QLatin1String("logico"))
            params.emplace_back(nome, SqlValue(qint64(0)));
        else {
            // Executar's own check does not cover this case: a value brought for the first
            // dataset's SQL alone is not seen by an item that names the same parameter.
            Erro = QStringLiteral("Parâmetro sem valor no relatório: ") + nome;
            return false;
        }
    }
    // A template is a file anyone with access to the folder can change: its statement runs in a
    // read-only transaction of its own, so whatever it holds (an UPDATE, a block, a procedure that
    // writes) can only read.
    DataSetPtr ds;
    try {
        // Thrown inside the try so that a missing connection takes the same path as a failed
        // query.
        if (!Banco.ibdConexao())
            throw FbError({}, 0, QStringLiteral("Sem conexão com o banco de dados."));
        const std::unique_ptr<FbTransaction> leitura = Banco.ibdConexao()->startTransaction(FbAttachment::Acesso::SomenteLeitura);
        ds = Banco.ibdConexao()->query(*leitura, Sql, params);
        // The rows are read from ds after this commit, so ds must hold them by itself and not
        // depend on the open transaction.
        leitura->commit();
    } catch (const FbError &e) {
        // An attempt to write is told apart from other errors: it gets its own message naming the
        // template and goes to the log hook when one is set, without passing through TratarErro.
        if (!e.has(FbCodes::ReadOnlyTransaction)) {
            (void)Banco.TratarErro(e, QStringLiteral("RelatorioWindows::Executar"), Sql); // shown and logged there
            Erro = QStringLiteral("Não foi possível consultar os dados do relatório.");
            return false;
        }
        Erro = QStringLiteral("O relatório %1 tenta gravar no banco de dados e não foi executado: um relatório só pode "
                              "consultar dados.")
                   .arg(QFileInfo(m_arquivo).fileName());
        if (Banco.aoGravarLogErro)
            Banco.aoGravarLogErro(Erro + QStringLiteral(" Msg: ") + e.message());
        return false;
    }
    // A template without columns shows every field under its own name. The list is kept in the
    // object, so a later run uses these same columns.
    if (Colunas.empty())
        for (const FieldDef &f : ds->fieldDefs())
            Colunas.push_back({f.name, f.name, {}, {}, 0});
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStringList l;
        // A column whose field the query does not return prints empty instead of failing the
        // report.
        for (const Coluna &c : Colunas)
            l << (ds->hasField(c.campo) ? celula(ds->FieldByName(c.campo), c.formato) : QString());
        Linhas.push_back(l);
    }
    return true;
}

QString RelatorioWindows::arquivoDados() const
{
    if (m_dados.isEmpty() || QFileInfo(m_dados).isAbsolute())
        return m_dados;
    // The screen that writes a template's data packet writes it in the data folder (the program's
    // folder is read-only in an installation); without one, beside the template's folder.
    if (ModuloExiste() && !MDIdentity->sPathDados.isEmpty())
        return Pastas::gravacao(*MDIdentity, m_dados);
    // For a template at /app/Relatorios/x.json, "d.xml" resolves to /app/d.xml.
    QDir programa = QFileInfo(m_arquivo).absoluteDir();
    programa.cdUp();
    return programa.filePath(m_dados);
}

bool RelatorioWindows::lerPacote(QString &Erro)
{
    PacoteDados::Pacote p;
    if (!PacoteDados::Ler(arquivoDados(), p, Erro))
        return false;
    // As with a query, missing columns are taken from the data and stay in the object.
    if (m_colunas.empty())
        for (const QString &c : p.campos)
            m_colunas.push_back({c, c, {}, {}, 0});
    for (const auto &linha : p.linhas) {
        QStringList l;
        for (const Coluna &c : m_colunas) {
            // Only the template's name is upper-cased, so packet fields must be named in upper
            // case to match. The row is then indexed directly, which relies on it holding one
            // value per entry in p.campos, nulls included.
            const int i = int(p.campos.indexOf(c.campo.toUpper()));
            l << (i >= 0 ? celula(linha[size_t(i)], c.formato) : QString());
        }
        m_linhas.push_back(l);
    }
    return true;
}

// Fills the {NAME} blanks, matching case. Amounts take the default two decimals and a null leaves
// nothing. A declared parameter without a value keeps its braces in the text, unless it is a
// "logico". {REGISTROS} counts the first dataset only, not the items.
QString RelatorioWindows::texto(const QString &modelo) const
{
    QString t = modelo;
    for (const auto &[nome, valor] : m_valores)
        t.replace(QLatin1Char('{') + nome + QLatin1Char('}'), celula(valor, {}));
    for (const auto &[nome, tipo] : m_tipos)
        if (tipo == QLatin1String("logico") && !m_valores.count(nome))
            t.replace(QLatin1Char('{') + nome + QLatin1Char('}'), QStringLiteral("0")); // false, its default
    t.replace(QStringLiteral("{REGISTROS}"), QString::number(m_linhas.size()));
    return t;
}

// Name under which html refers to the image and Desenhar registers it; the two must agree or the
// image is not found.
constexpr const char *kImagem = "mendro-imagem:1";

// Continues a table its caller has opened up to and including <thead>, and closes both. Cells take
// their alignment from the column at the same position, so a row may not have more cells than
// there are columns.
QString RelatorioWindows::tabela(const std::vector<Coluna> &Colunas, const std::vector<QStringList> &Linhas) const
{
    QString h = QStringLiteral("<tr>");
    for (const Coluna &c : Colunas) {
        h += QStringLiteral("<th align=\"") + alinhamento(c.alinhamento) + QLatin1Char('"');
        if (c.largura > 0)
            h += QStringLiteral(" width=\"%1%\"").arg(c.largura);
        // Escaped after the blanks are filled, so a value containing "<" or "&" prints as text
        // too.
        h += QLatin1Char('>') + texto(c.titulo).toHtmlEscaped() + QStringLiteral("</th>");
    }
    h += QStringLiteral("</tr></thead><tbody>");
    for (const QStringList &l : Linhas) {
        h += QStringLiteral("<tr>");
        for (int i = 0; i < l.size(); ++i)
            h += QStringLiteral("<td align=\"") + alinhamento(Colunas[size_t(i)].alinhamento)
                 + (m_monoespacado ? QStringLiteral("\" style=\"font-family: monospace; white-space: pre\">") : QStringLiteral("\">"))
                 + l[i].toHtmlEscaped() + QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
    }
    return h + QStringLiteral("</tbody></table>");
}

// Builds the whole page from the text Executar left. Each arg call works on its literal before the
// title is joined, so a "%1" inside a title is left alone. With no columns the title still spans
// one.
QString RelatorioWindows::html() const
{
    // The title and the column heads are the table's header rows: the layout repeats them at the
    // top of every page the rows run onto.
    QString h = QStringLiteral("<html><body><table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"0\"><thead>"
                               "<tr><th colspan=\"%1\" align=\"center\"><h2 align=\"center\">")
                    .arg(m_colunas.empty() ? 1 : int(m_colunas.size()))
                + texto(m_titulo).toHtmlEscaped() + QStringLiteral("</h2></th></tr>") + tabela(m_colunas, m_linhas);
    // The further data items, each a section of its own with the rows its query gave.
    for (const auto &[n, item] : m_itens) {
        // This also covers items skipped by their condition or without SQL, since Executar leaves
        // those with no rows.
        if (item.linhas.empty())
            continue;
        h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"0\"><thead>");
        if (!item.titulo.isEmpty())
            h += QStringLiteral("<tr><th colspan=\"%1\" align=\"center\"><h3 align=\"center\">").arg(std::max<int>(1, int(item.colunas.size())))
                 + texto(item.titulo).toHtmlEscaped() + QStringLiteral("</h3></th></tr>");
        h += tabela(item.colunas, item.linhas);
    }
    // The width serves for both sides, so the image is drawn square: one 200 wide takes 200 by
    // 200.
    if (!m_imagem.isNull())
        h += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%2\"></p>").arg(QLatin1String(kImagem)).arg(m_imagem.width());
    if (!m_rodape.isEmpty())
        h += QStringLiteral("<p>") + texto(m_rodape).toHtmlEscaped() + QStringLiteral("</p>");
    return h + QStringLiteral("</body></html>");
}

void RelatorioWindows::Desenhar(QPagedPaintDevice &Dispositivo) const
{
    QTextDocument doc;
    // The HTML holds only the image's name; the document has to be given the pixels under that
    // name before it is printed.
    if (!m_imagem.isNull())
        doc.addResource(QTextDocument::ImageResource, QUrl(QLatin1String(kImagem)), m_imagem);
    doc.setHtml(html());
    doc.print(&Dispositivo);
}

bool RelatorioWindows::SalvarPdf(const QString &Arquivo, QString &Erro) const
{
    // Written beside its final name and renamed when complete.
    const QString temporario = Arquivo + QStringLiteral(".tmp");
    // A leftover from an earlier run would make the existence check below pass even if nothing was
    // written now.
    QFile::remove(temporario);
    {
        // The block ends the writer's life before the rename, so the PDF is finished and its file
        // closed by then.
        QPdfWriter pdf(temporario);
        pdf.setTitle(texto(m_titulo));
        pdf.setCreator(QStringLiteral("Mendro"));
        // Set before drawing, because the document is laid out to the device's page size.
        pdf.setPageOrientation(m_paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        Desenhar(pdf);
    }
    if (!QFileInfo::exists(temporario)) {
        Erro = QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo + QLatin1Char('.');
        return false;
    }
    // QFile::rename does not replace an existing file, so the old PDF has to go first.
    QFile::remove(Arquivo);
    if (!QFile::rename(temporario, Arquivo)) {
        QFile::remove(temporario);
        Erro = QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo + QLatin1Char('.');
        return false;
    }
    return true;
}

// Only the path survives: carregado() stays true while the title, statements, columns, values and
// rows are gone until Carregar runs again.
void RelatorioWindows::Limpar()
{
    const QString a = m_arquivo;
    *this = RelatorioWindows();
    m_arquivo = a;
}

// Does nothing without a folder. An existing connection file has only its Database key brought up
// to date, and an existing driver file is left as it is, so other settings changed by hand are
// kept.
void RelatorioWindows::ConfigurarRelatorioWindows(const QString &Pasta, const QString &Path_DB)
{
    if (Pasta.isEmpty())
        return;
    using Untfuncoes::GrIniStr;
    const QString base = Pasta.endsWith(QLatin1Char('/')) ? Pasta : Pasta + QLatin1Char('/');
    const QString conexoes = base + QStringLiteral("dbxconnections.ini");
    const QString drivers = base + QStringLiteral("dbxdrivers.ini");
    const QString secao = QStringLiteral("MENDRO");
    // Keys shared by the connection and the driver; the password stays empty (never in clear).
    const std::pair<const char *, const char *> comuns[] = {
        {"RoleName", "RoleName"},   {"User_Name", "sysdba"},      {"Password", ""},
        {"ServerCharSet", ""},      {"SQLDialect", "3"},           {"BlobSize", "-1"},
        {"CommitRetain", "False"},  {"WaitOnLocks", "True"},       {"ErrorResourceFile", ""},
        {"LocaleCode", "0000"},     {"Interbase TransIsolation", "ReadCommited"}, {"Trim Char", "False"},
    };
    if (!QFileInfo::exists(conexoes)) {
        GrIniStr(conexoes, secao, QStringLiteral("DriverName"), QStringLiteral("Interbase"));
        GrIniStr(conexoes, secao, QStringLiteral("Database"), Path_DB);
        for (const auto &[k, v] : comuns)
            GrIniStr(conexoes, secao, QString::fromLatin1(k), QString::fromLatin1(v));
    }
    // Checked again because the writes above may have failed; the driver file is then not tried
    // either.
    if (!QFileInfo::exists(conexoes))
        return; // the folder takes no file: nothing to keep up to date
    // Written only when the path differs, so an up-to-date file is not touched.
    if (Untfuncoes::LeIniStr(conexoes, secao, QStringLiteral("Database")) != Path_DB)
        GrIniStr(conexoes, secao, QStringLiteral("Database"), Path_DB);
    if (!QFileInfo::exists(drivers)) {
        const QString s = QStringLiteral("Interbase");
        GrIniStr(drivers, s, QStringLiteral("GetDriverFunc"), QStringLiteral("getSQLDriverINTERBASE"));
        GrIniStr(drivers, s, QStringLiteral("LibraryName"), QStringLiteral("dbexpint.dll"));
        GrIniStr(drivers, s, QStringLiteral("VendorLib"), QStringLiteral("gds32.dll"));
        GrIniStr(drivers, s, QStringLiteral("Database"), QStringLiteral("database.gdb"));
        for (const auto &[k, v] : comuns)
            GrIniStr(drivers, s, QString::fromLatin1(k), QString::fromLatin1(v));
    }
}

namespace Untfuncoes {

// Created on the first call and shared by every caller, so a Carregar by one screen discards what
// another had set.
RelatorioWindows &Report()
{
    static RelatorioWindows r;
    return r;
}

// MDIdentity must already exist, as it is used here without a check. With an empty program folder
// the path is relative: "Relatorios/" and the file name.
QString CaminhoRelatorioWindows(const QString &ImpArquivo)
{
    QString base = MDIdentity->sPathExecApli;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("Relatorios/") + ImpArquivo;
}

} // namespace Untfuncoes
