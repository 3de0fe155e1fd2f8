#include "core/journal/OperacaoJournal.h"

#include "core/journal/TMDJournal.h"

namespace {

const QString Anterior = QStringLiteral("COOAnterior");
const QString GNFAnterior = QStringLiteral("GNFAnterior");
const QString Faltam = QStringLiteral("Documentos");
const QString Feitos = QStringLiteral("Impressos");
const QString FeitosCOO = QStringLiteral("ImpressosCOO");
const QString VendaBrutaAnterior = QStringLiteral("VendaBrutaAnterior");
const QString PrefixoRegistro = QStringLiteral("Registro");

// A counter as the printer writes it, n with the width of the journalled one.
QString contador(int n, const QString &modelo)
{
    return QStringLiteral("%1").arg(n, int(modelo.trimmed().size()), 10, QLatin1Char('0'));
}

// A number that only digits make (an amount in cents, a counter); -1 otherwise.
qint64 digitos(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return -1;
    for (const QChar c : t)
        if (!c.isDigit())
            return -1;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? v : -1;
}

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

OperacaoJournal::OperacaoJournal(TMDCore &modulo, int Etapa, int LOJ_CODIGO, const QDate &CAI_DATA)
    : OperacaoJournal(MDJournal(modulo), Etapa, LOJ_CODIGO, CAI_DATA)
{
}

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
    definir(FeitosCOO, QString());
}

void OperacaoJournal::documentos(const RecuperacaoJournal::Contadores &Antes, const QStringList &Documentos)
{
    documentos(Antes.COO, Antes.GNF, Documentos);
    definir(VendaBrutaAnterior, Antes.VendaBruta.trimmed());
}

void OperacaoJournal::registro(const QString &Documento, const QString &Tipo)
{
    definir(PrefixoRegistro + Documento, Tipo);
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
    Resultado.coos = lista(Dados.Operacao.value(FeitosCOO));
    while (Resultado.coos.size() < Resultado.impressos.size() - (agora - antes))
        Resultado.coos << QString(); // a journal of before the COOs were kept
    for (int i = antes + 1; i <= agora; ++i)
        Resultado.coos << contador(i, Dados.Operacao.value(Anterior));
    Resultado.agora = docs.mid(0, agora - antes);
    Resultado.faltam = docs.mid(agora - antes);
    return true;
}

bool Comparar(const Untmd::tDadosControleOperacao &Dados, const Contadores &Agora, Situacao &Resultado)
{
    Situacao s;
    if (!Comparar(Dados, Agora.COO, s))
        return false;
    const qint64 gnfAntes = digitos(Dados.Operacao.value(GNFAnterior));
    const qint64 gnfAgora = digitos(Agora.GNF);
    if (gnfAntes >= 0 && gnfAgora >= 0) {
        qint64 minimo = 0;
        for (const QString &d : s.agora)
            if (d != QLatin1String("LeituraX"))
                ++minimo;
        const qint64 movido = gnfAgora - gnfAntes;
        if (movido < minimo || movido > s.agora.size())
            return false;
    }
    const qint64 vendaAntes = digitos(Dados.Operacao.value(VendaBrutaAnterior));
    const qint64 vendaAgora = digitos(Agora.VendaBruta);
    if (vendaAntes >= 0 && vendaAgora >= 0 && vendaAntes != vendaAgora)
        return false;
    Resultado = s;
    return true;
}

QString Registro(const Untmd::tDadosControleOperacao &Dados, const QString &Documento)
{
    return Dados.Operacao.value(PrefixoRegistro + Documento);
}

void Avancar(Untmd::tDadosControleOperacao &Dados, const QString &COOAgora, const QString &GNFAgora,
             const QStringList &Impressos)
{
    QStringList docs = lista(Dados.Operacao.value(Faltam));
    QStringList feitos = lista(Dados.Operacao.value(Feitos));
    QStringList coos = lista(Dados.Operacao.value(FeitosCOO));
    while (coos.size() < feitos.size())
        coos << QStringLiteral("0");
    const QString antes = Dados.Operacao.value(Anterior);
    int coo = numero(antes);
    for (const QString &d : Impressos) {
        docs.removeOne(d);
        feitos << d;
        coos << contador(++coo, antes);
    }
    Dados.Operacao.insert(FeitosCOO, coos.join(QLatin1Char(',')));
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
