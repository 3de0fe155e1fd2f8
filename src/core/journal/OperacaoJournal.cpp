#include "core/journal/OperacaoJournal.h"

#include "core/journal/TMDJournal.h"

namespace {

const QString Anterior = QStringLiteral("COOAnterior");
const QString GNFAnterior = QStringLiteral("GNFAnterior");
const QString Faltam = QStringLiteral("Documentos");
const QString Feitos = QStringLiteral("Impressos");

int numero(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : -1;
}

QStringList lista(const QString &s)
{
    return s.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

std::function<void(const char *)> &manipulador()
{
    static std::function<void(const char *)> m;
    return m;
}

} // namespace

OperacaoJournal::OperacaoJournal(TMDJournal &journal, int Etapa, int LOJ_CODIGO, const QDate &CAI_DATA)
    : m_journal(journal)
{
    m_dados.Etapa = QString::number(Etapa);
    m_dados.LOJ_CODIGO = QString::number(LOJ_CODIGO);
    m_dados.CAI_DATA = CAI_DATA.toString(QStringLiteral("yyyy/MM/dd"));
}

void OperacaoJournal::definir(const QString &nome, const QString &valor)
{
    m_dados.Operacao.insert(nome, valor);
}

void OperacaoJournal::documentos(const QString &COO, const QString &GNF, const QStringList &Documentos)
{
    definir(Anterior, COO.trimmed());
    definir(GNFAnterior, GNF.trimmed());
    definir(Faltam, Documentos.join(QLatin1Char(',')));
    definir(Feitos, QString());
}

bool OperacaoJournal::registrar()
{
    return m_journal.GravarControleOperacao(m_dados, QStringLiteral("OperacaoJournal::registrar"));
}

void OperacaoJournal::concluir()
{
    // A journal that stays after the commit only makes the recovery find the rows already there.
    (void)m_journal.ExcluirControleOperacao();
}

namespace RecuperacaoJournal {

bool Comparar(const Untmd::tDadosControleOperacao &Dados, const QString &COOAgora, Situacao &Resultado)
{
    const int antes = numero(Dados.Operacao.value(Anterior));
    const int agora = numero(COOAgora);
    const QStringList docs = lista(Dados.Operacao.value(Faltam));
    if (antes < 0 || agora < 0 || agora < antes || agora - antes > docs.size())
        return false;
    Resultado.impressos = lista(Dados.Operacao.value(Feitos)) + docs.mid(0, agora - antes);
    Resultado.agora = docs.mid(0, agora - antes);
    Resultado.faltam = docs.mid(agora - antes);
    return true;
}

void Avancar(Untmd::tDadosControleOperacao &Dados, const QString &COOAgora, const QString &GNFAgora,
             const QStringList &Impressos)
{
    QStringList docs = lista(Dados.Operacao.value(Faltam));
    QStringList feitos = lista(Dados.Operacao.value(Feitos));
    for (const QString &d : Impressos) {
        docs.removeOne(d);
        feitos << d;
    }
    Dados.Operacao.insert(Anterior, COOAgora.trimmed());
    Dados.Operacao.insert(GNFAnterior, GNFAgora.trimmed());
    Dados.Operacao.insert(Faltam, docs.join(QLatin1Char(',')));
    Dados.Operacao.insert(Feitos, feitos.join(QLatin1Char(',')));
}

} // namespace RecuperacaoJournal

namespace PontoQueda {

void Marcar(const char *Nome)
{
    if (const auto &m = manipulador())
        m(Nome);
}

void Instalar(std::function<void(const char *)> Manipulador)
{
    manipulador() = std::move(Manipulador);
}

} // namespace PontoQueda
