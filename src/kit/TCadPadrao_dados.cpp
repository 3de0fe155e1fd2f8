// TCadPadrao's default data operations, from the declared table and fields.
#include "kit/TCadPadrao.h"

#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/FbClient.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/TfrmPesquisar.h"

#include <QLineEdit>

namespace {

// The engine's code for "violation of FOREIGN KEY constraint".
constexpr qint64 ViolacaoChaveEstrangeira = 335544466;

} // namespace

bool TCadPadrao::identificadoresValidos(QStringList *cols) const
{
    if (!isPlainIdentifier(m_tabela) || !isPlainIdentifier(m_campoCodigo)
        || (!m_campoLoja.isEmpty() && !isPlainIdentifier(m_campoLoja)))
        return false;
    for (const Campo &c : m_campos) {
        if (!isPlainIdentifier(c.coluna))
            return false;
        if (cols)
            *cols << c.coluna;
    }
    return true;
}

bool TCadPadrao::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    QStringList cols;
    if (!identificadoresValidos(&cols))
        return false;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CODIGO")
                      .arg(cols.isEmpty() ? m_campoCodigo : cols.join(QStringLiteral(", ")), m_tabela, m_campoCodigo);
    SqlParams p{{"CODIGO", cod}};
    if (!m_campoLoja.isEmpty()) {
        sql += QStringLiteral(" AND %1 = :LOJA").arg(m_campoLoja);
        p.emplace_back(QStringLiteral("LOJA"), loja());
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (encontrado)
        for (const Campo &c : m_campos)
            preencher(c.controle, ds->FieldByName(c.coluna).asString().trimmed());
    return true;
}

bool TCadPadrao::GravarRegistro()
{
    if (!identificadoresValidos())
        return false;
    SqlParams p{{"CODIGO", codigo()}};
    for (int i = 0; i < m_campos.size(); ++i) {
        const QString v = valor(m_campos[i].controle);
        p.emplace_back(QStringLiteral("C%1").arg(i), v.isEmpty() ? SqlValue() : SqlValue(v));
    }
    QString sql;
    if (cEstadoTabela == QLatin1Char('I')) {
        QStringList nomes{m_campoCodigo}, valores{QStringLiteral(":CODIGO")};
        if (!m_campoLoja.isEmpty()) {
            nomes << m_campoLoja;
            valores << QStringLiteral(":LOJA");
        }
        for (int i = 0; i < m_campos.size(); ++i) {
            nomes << m_campos[i].coluna;
            valores << QStringLiteral(":C%1").arg(i);
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela, nomes.join(QStringLiteral(", ")),
                                                                   valores.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (int i = 0; i < m_campos.size(); ++i)
            sets << QStringLiteral("%1 = :C%2").arg(m_campos[i].coluna).arg(i);
        if (sets.isEmpty())
            return true;
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :CODIGO").arg(m_tabela, sets.join(QStringLiteral(", ")), m_campoCodigo);
        if (!m_campoLoja.isEmpty())
            sql += QStringLiteral(" AND %1 = :LOJA").arg(m_campoLoja);
    }
    if (!m_campoLoja.isEmpty())
        p.emplace_back(QStringLiteral("LOJA"), loja());
    const quint8 r = MDDatabase->ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, p);
    if (r == TMDDatabase::rsChaveDuplicada) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Já existe um registro com este código."));
        return false;
    }
    return r == TMDDatabase::rsOk;
}

bool TCadPadrao::ExcluirRegistro()
{
    if (!identificadoresValidos())
        return false;
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = :CODIGO").arg(m_tabela, m_campoCodigo);
    SqlParams p{{"CODIGO", codigo()}};
    if (!m_campoLoja.isEmpty()) {
        sql += QStringLiteral(" AND %1 = :LOJA").arg(m_campoLoja);
        p.emplace_back(QStringLiteral("LOJA"), loja());
    }
    // A row other tables still point to: the foreign-key message instead of the error box.
    try {
        auto tr = MDDatabase->ibdConexao()->startTransaction();
        MDDatabase->ibdConexao()->execute(*tr, sql, p);
        tr->commit();
        return true;
    } catch (const FbError &e) {
        if (e.has(ViolacaoChaveEstrangeira)) {
            Untfuncoes::MensagemFK();
            return false;
        }
        // The analysis shows and logs the error; its code adds nothing to "not deleted".
        (void)MDDatabase->TratarErro(e, QStringLiteral("ExcluirRegistro"), sql);
        return false;
    }
}

bool TCadPadrao::Localizar()
{
    if (m_tabela.isEmpty() || m_campos.isEmpty())
        return false;
    const QString primeira = m_campos.front().coluna;
    QVector<tOpcao> opcoes{{QStringLiteral("Código"), m_campoCodigo}};
    QVector<tCampo> campos{{m_campoCodigo, QStringLiteral("Código"), {}, false}};
    if (qobject_cast<QLineEdit *>(m_campos.front().controle)) {
        opcoes.push_front({QStringLiteral("Descrição"), primeira});
        campos.push_back({primeira, QStringLiteral("Descrição"), {}, false});
    }
    QVector<TChave> chave{{m_campoCodigo, {}}};
    QString where;
    SqlParams p;
    if (!m_campoLoja.isEmpty() && isPlainIdentifier(m_campoLoja)) {
        where = QStringLiteral("%1 = :LOJA").arg(m_campoLoja);
        p.emplace_back(QStringLiteral("LOJA"), loja());
    }
    if (!TfrmPesquisar::Pesquisar(windowTitle(), opcoes, campos, chave, m_tabela, where, p))
        return false;
    edtCodigo()->setText(chave.front().Valor);
    return true;
}
