#pragma once
// The report engine of the reports whose printer profile says "through Windows": a report
// template (one file per report in the program's "Relatorios" folder) holds the SQL of its first
// dataset, its named parameters and its layout; the engine runs the query with the caller's
// parameters bound (never pasted into the SQL), lays the rows out, previews them in a dialog,
// prints them on the system printer or saves them as PDF.
//
// Template (JSON, UTF-8):
//   {
//     "titulo": "Suprimentos de {pTITULO}",          // {pNAME} takes a parameter's text
//     "sql": "SELECT ... WHERE LOJ_CODIGO = :pLOJA",   // the first dataset
//     "parametros": { "pLOJA": "inteiro", "pTITULO": "texto" },   // inteiro, texto, data, valor
//     "colunas": [ { "campo": "SUP_CONTROLE", "titulo": "Controle", "largura": 15,
//                    "alinhamento": "direita", "formato": "###,##0.00" } ],
//     "rodape": "Total de registros: {REGISTROS}",
//     "paisagem": false,
//     "monoespacado": false,                          // rows in a fixed-width font, spaces kept
//     "itens": { "1": { "titulo": "Itens", "sql": "SELECT ...", "colunas": [ ... ],
//                       "condicao": "pITENS" } }       // further data items, by number
//   }
// Data item 0 is the first dataset ("sql", "colunas"); "itens" holds the others by their number,
// each drawn after the first as a section of its own (its title, column heads and rows) when its
// query gives rows and, with a "condicao", while that "logico" parameter is true. An item whose
// SQL is empty runs nothing. A "logico" parameter takes an integer (0 false) or "S"/"N"; one left
// without a value is false, as a template's own default.
#include "core/db/SqlValue.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;
class TMDDatabase;

class RelatorioWindows
{
public:
    struct Coluna
    {
        QString campo, titulo, alinhamento, formato;
        int largura = 0; // percent of the page width; 0 shares what is left
    };

    // Loads a template; false with the reason when it cannot be read or is not a template.
    bool Carregar(const QString &Arquivo, QString &Erro);
    bool carregado() const { return !m_arquivo.isEmpty(); }
    QString arquivo() const { return m_arquivo; }
    // The title with the values given filled in (what the preview and the page show) and the
    // template's own, with its blanks.
    QString titulo() const { return texto(m_titulo); }
    QString tituloModelo() const { return m_titulo; }
    QString sql() const { return m_sql; }
    // A template may read its rows from a data packet file instead of running a query ("dados":
    // a file name, relative to the data folder); the file's path, empty for a query.
    QString arquivoDados() const;
    // The first dataset's SQL, in place of the template's (the report screens may set it).
    void DefinirSQL(const QString &sql) { m_sql = sql; }
    // A data item's SQL in place of the template's, with the values its own statement binds (a
    // screen's query brings them; the template's declared parameters fill the names they leave).
    // False for an item the template does not have.
    bool DefinirSQL(int Item, const QString &sql, const SqlParams &Valores);
    QString sql(int Item) const;
    // A data item's rows once executed (0 the first dataset); 0 for an item the template lacks.
    int registros(int Item) const;
    QStringList parametros() const;
    // False for a name the template does not declare.
    bool DefinirParametro(const QString &Nome, const SqlValue &Valor);

    // Runs the first dataset on the auxiliary transaction, or reads the template's data packet;
    // false with the reason (a parameter without value, an SQL error, a missing packet).
    bool Executar(TMDDatabase &Banco, QString &Erro);
    int registros() const { return int(m_linhas.size()); }
    // Rows the caller already has, in place of running the first dataset (one text per column).
    void DefinirLinhas(std::vector<QStringList> linhas) { m_linhas = std::move(linhas); }
    // The first dataset's rows as the caller computed them (a report screen's own grid), field by
    // field, in place of its SQL: Executar formats them through the template's columns and asks
    // no value for a parameter only that SQL names.
    void DefinirValores(const QStringList &Campos, std::vector<std::vector<SqlValue>> Linhas);
    // An image drawn centred under the rows (a QR code); a null image draws nothing.
    void DefinirImagem(const QImage &imagem) { m_imagem = imagem; }
    // The report as a document (title, column heads, rows, footer), once executed.
    QString html() const;
    void Desenhar(QPagedPaintDevice &Dispositivo) const;
    bool SalvarPdf(const QString &Arquivo, QString &Erro) const;
    bool paisagem() const { return m_paisagem; }

    // Keeps the template file, the preview flag and the executed rows; clears the rest.
    void Limpar();

    // ---- The connection files the engine's driver reads, in the store's data folder (two
    // stores run from one installation each keep their own). Written when missing; the database
    // path follows Path_DB. The password is not written: this engine runs its queries on the
    // program's own connection.
    static void ConfigurarRelatorioWindows(const QString &Pasta, const QString &Path_DB);

private:
    struct Item
    {
        QString titulo, sql, condicao;
        std::vector<Coluna> colunas;
        SqlParams valores; // what the caller's statement binds
        std::vector<QStringList> linhas;
    };

    QString texto(const QString &modelo) const;
    bool lerPacote(QString &Erro);
    bool executarSql(TMDDatabase &Banco, const QString &Sql, const SqlParams &Proprios, std::vector<Coluna> &Colunas,
                     std::vector<QStringList> &Linhas, QString &Erro) const;
    bool verdadeiro(const QString &Parametro) const;
    QString tabela(const std::vector<Coluna> &Colunas, const std::vector<QStringList> &Linhas) const;

    QString m_arquivo, m_titulo, m_sql, m_rodape, m_dados;
    SqlParams m_valoresSql; // what the caller's statement for the first dataset binds
    std::map<int, Item> m_itens; // the data items after the first
    bool m_paisagem = false;
    bool m_monoespacado = false;
    std::map<QString, QString> m_tipos;     // declared parameters and their kinds
    std::map<QString, SqlValue> m_valores;  // values given by the caller
    std::vector<Coluna> m_colunas;
    std::vector<QStringList> m_linhas;
    bool m_comValores = false;
    QStringList m_camposValores;
    std::vector<std::vector<SqlValue>> m_valoresLinhas;
    QImage m_imagem;
};

namespace Untfuncoes {

// The one report component of the program.
RelatorioWindows &Report();
// Runs the template Arquivo (already loaded into Report() with its SQL and parameters): the
// preview dialog when Preview, otherwise straight to the system printer. A missing file shows
// "Relatório não encontrado!".
void ImprimirWindows(const QString &Arquivo, bool Preview);
// The template's path for a profile: the program folder, "Relatorios/", ImpArquivo.
QString CaminhoRelatorioWindows(const QString &ImpArquivo);

} // namespace Untfuncoes
