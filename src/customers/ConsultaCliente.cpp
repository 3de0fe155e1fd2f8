/*
 * Loads the store's customers into memory once, then orders and searches that list there instead
 * of asking the database for each key typed. Carregar has to run before MudarTipo and Localizar
 * have rows to work on. The kind in force, m_tipo, picks the column for both the order and the
 * prefix search, and MudarTipo changes the two together. The other methods hold the rules for
 * picking a customer or leaving without one.
 */
#include "customers/ConsultaCliente.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDContaCliente.h"

#include <algorithm>

// For the chooser the kind in force starts as Padrao, while m_entrada.Tipo keeps its S; Carregar
// and escolhedor recognise the chooser by it.
ConsultaCliente::ConsultaCliente(const Entrada &e) : m_entrada(e), m_tipo(e.Tipo == u'S' ? e.Padrao : e.Tipo) {}

bool ConsultaCliente::Carregar()
{
    m_clientes.clear();
    QString sql = QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME, C.CLI_FONE, D.DOC_DOCUMENTO FROM CADCLIENTE C "
                                 "LEFT JOIN CADDOCCONSUMIDOR D ON (D.LOJ_CODIGO = C.LOJ_CODIGO) AND (D.DOC_CODIGO = C.DOC_CODIGO) "
                                 "WHERE C.LOJ_CODIGO = :LOJ");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}};
    const QString chave = m_entrada.Chave;
    if (!chave.isEmpty() && m_entrada.Tipo != u'S') {
        // A document must match whole, a name or phone only from its start: the key MAR lists
        // MARCOS and MARIA.
        if (m_entrada.Tipo == u'C' || m_entrada.Tipo == u'J') {
            sql += QStringLiteral(" AND D.DOC_DOCUMENTO = :CHAVE");
            p.emplace_back(QStringLiteral("CHAVE"), chave);
        } else if (m_entrada.Tipo == u'N') {
            sql += QStringLiteral(" AND C.CLI_NOME LIKE :CHAVE");
            p.emplace_back(QStringLiteral("CHAVE"), chave + QLatin1Char('%'));
        } else if (m_entrada.Tipo == u'T') {
            sql += QStringLiteral(" AND C.CLI_FONE LIKE :CHAVE");
            p.emplace_back(QStringLiteral("CHAVE"), chave + QLatin1Char('%'));
        }
    }
    sql += QStringLiteral(" ORDER BY C.CLI_NOME");
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        m_clientes.push_back({int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()),
                              ds->FieldByName(QStringLiteral("CLI_NOME")).asString(),
                              ds->FieldByName(QStringLiteral("CLI_FONE")).asString(),
                              ds->FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString()});
    MudarTipo(m_tipo);
    return true;
}

bool ConsultaCliente::AvisarListaVazia(bool touch) const
{
    Avisos::aviso(QStringLiteral("Não há nenhum cliente cadastrado."));
    const int t = m_entrada.TipoVenda;
    return touch ? (t == 1 || t == 3 || t == 4) : t == 4;
}

namespace {

const QString &coluna(const ClienteConsultado &c, QChar tipo)
{
    if (tipo == u'C' || tipo == u'J')
        return c.DOC_DOCUMENTO;
    if (tipo == u'T')
        return c.CLI_FONE;
    return c.CLI_NOME;
}

} // namespace

void ConsultaCliente::MudarTipo(QChar tipo)
{
    m_tipo = tipo;
    // The sort is stable, so rows with equal values keep their earlier order. Right after loading
    // that is the order by name, which keeps customers without a document or phone alphabetical
    // among themselves.
    std::stable_sort(m_clientes.begin(), m_clientes.end(), [tipo](const ClienteConsultado &a, const ClienteConsultado &b) {
        return coluna(a, tipo) < coluna(b, tipo);
    });
}

QString ConsultaCliente::DocumentoDigitado(const QString &mascarado)
{
    // Ends one past the last letter or digit, so trailing mask characters drop out and those in
    // between stay. With nothing typed it remains 0 and the result is empty.
    int fim = 0;
    for (int i = 0; i < mascarado.size(); ++i)
        if (mascarado.at(i).isLetterOrNumber())
            fim = i + 1;
    return mascarado.left(fim);
}

int ConsultaCliente::Localizar(const QString &texto) const
{
    const bool documento = m_tipo == u'C' || m_tipo == u'J';
    const QString chave = documento ? DocumentoDigitado(texto) : texto;
    // An empty key matches the first row, so clearing the text sends the cursor to the top; an
    // empty list gives -1.
    for (size_t i = 0; i < m_clientes.size(); ++i)
        if (coluna(m_clientes[i], m_tipo).startsWith(chave, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

bool ConsultaCliente::ChecarLogradouro(int CLI_CODIGO) const
{
    // The setting is read only when the street fails, so a bad street stops the customer only
    // where CFG_DELTRABAREAATUACAO is S.
    if (TMDContaCliente::ValidarLogradouro(CLI_CODIGO))
        return true;
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTRABAREAATUACAO")).trimmed().toUpper() != QLatin1String("S"))
        return true;
    Avisos::aviso(QStringLiteral("Cliente com logradouro inativo ou não pertencente à área de atuação."));
    return false;
}

bool ConsultaCliente::PodeSairSemEscolha() const
{
    if (m_entrada.TipoVenda == 4
        && MDSettings->LerConfiguracao(QStringLiteral("CFG_CARIDENTCLIOBRIG")).trimmed().toUpper() == QLatin1String("S")) {
        Avisos::aviso(QStringLiteral("É obrigatório selecionar o cliente."));
        return false;
    }
    return true;
}

void ConsultaCliente::Escolher(const ClienteConsultado &c) const
{
    MDIdentity->sNome_ClientePesquisado = c.CLI_NOME;
}
