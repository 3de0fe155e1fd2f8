#include "production/RodadaDepto.h"

#include "core/Untfuncoes_text.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace Producao {

namespace {

constexpr int Largura = 24;
const QString Tracos = QString(Largura, QLatin1Char('-'));

bool simples(const ItemProducao &i)
{
    return !i.espera && i.combinado < 1 && i.composto < 1 && !i.cancelado && i.observacao.trimmed().isEmpty() && i.observacoes.isEmpty();
}

QString textoQtde(Currency q)
{
    if (q.raw() % Currency(1).raw() == 0)
        return QString::number(q.truncated());
    QString t = q.toString(3);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// A line of at most `largura` characters; the rest once more on the next line after `recuo` blanks.
void quebrar(QStringList &out, const QString &prefixo, const QString &linha, int recuo, int largura = Largura)
{
    if (linha.size() <= largura) {
        out << prefixo + linha;
        return;
    }
    out << prefixo + linha.left(largura);
    out << prefixo + QString(recuo, QLatin1Char(' ')) + linha.mid(largura);
}

QString textoItem(const ItemProducao &i)
{
    QString t = i.descricao.trimmed();
    if (!i.nivelDescricao.trimmed().isEmpty())
        t += QLatin1Char('/') + i.nivelDescricao.trimmed();
    return Untfuncoes::TiraAcentoAnsi(t);
}

QString palavraComposicao(const QString &tipo)
{
    if (tipo == QLatin1String("C"))
        return QStringLiteral("COM ");
    if (tipo == QLatin1String("S"))
        return QStringLiteral("SEM ");
    if (tipo == QLatin1String("E"))
        return QStringLiteral("EXTRA ");
    if (tipo == QLatin1String("M"))
        return QStringLiteral("MENOS ");
    return {};
}

// A composition part on a kitchen ticket: with an operation, its production text, the quantity
// when above 1, then the part; otherwise the word of its kind before the part. An operation that
// is no longer registered (no text) falls back to the word, so that the part never loses its kind.
QString parteComposicao(const ItemProducao &i, const QString &texto)
{
    const QString operacao = Untfuncoes::TiraAcentoAnsi(i.operacao.trimmed());
    if (i.COP_CODIGO < 1 || operacao.isEmpty())
        return palavraComposicao(i.compostoTipo) + texto;
    const Currency q = i.qtde.abs();
    return operacao + QLatin1Char(' ') + (q > Currency(1) ? textoQtde(q) : QString()) + QLatin1Char(' ') + texto;
}

// The same on the fiscal printer: the operation's text and a blank before the part.
QString parteComposicaoFiscal(const ItemProducao &i, const QString &texto)
{
    const QString operacao = Untfuncoes::TiraAcentoAnsi(i.operacao.trimmed());
    if (i.COP_CODIGO < 1 || operacao.isEmpty())
        return palavraComposicao(i.compostoTipo) + texto;
    return operacao + QLatin1Char(' ') + texto;
}

QString linhaGarcom(const QString &nome, int largura)
{
    return (QStringLiteral("GAR: ") + Untfuncoes::TiraAcentoAnsi(nome.trimmed())).left(largura);
}

// The lines by product code, then level. A combination or a composition moves as one block,
// placed by its first line: sorting its parts apart would leave a "SEM TOMATE" under some other
// product and its group marks around nothing.
QList<ItemProducao> porProduto(const QList<ItemProducao> &linhas)
{
    QList<QList<ItemProducao>> blocos;
    for (const ItemProducao &i : linhas) {
        const bool mesmoBloco = !blocos.isEmpty()
                                && ((i.combinado > 0 && blocos.last().last().combinado == i.combinado)
                                    || (i.composto > 0 && !i.compostoPrincipal && blocos.last().last().composto == i.composto));
        if (mesmoBloco)
            blocos.last() << i;
        else
            blocos.append(QList<ItemProducao>{i});
    }
    std::stable_sort(blocos.begin(), blocos.end(), [](const QList<ItemProducao> &a, const QList<ItemProducao> &b) {
        return std::pair(a.first().proCodigo, a.first().nivel) < std::pair(b.first().proCodigo, b.first().nivel);
    });
    QList<ItemProducao> out;
    for (const QList<ItemProducao> &b : blocos)
        out << b;
    return out;
}

} // namespace

QList<DeptoRodada> MontarRodada(const QList<ItemProducao> &itens, const ControleDepto &controle)
{
    QList<int> codigos;
    for (const ItemProducao &i : itens)
        if (i.dpi > 0 && !codigos.contains(i.dpi))
            codigos << i.dpi;
    std::sort(codigos.begin(), codigos.end());
    QList<DeptoRodada> rodada;
    for (int c : codigos)
        rodada.append(DeptoRodada{c, {}});
    auto indice = [&rodada](int dpi) {
        for (qsizetype k = 0; k < rodada.size(); ++k)
            if (rodada[k].dpi == dpi)
                return k;
        return qsizetype(-1);
    };
    for (int c : codigos) {
        QList<int> lanctos;
        for (const ItemProducao &i : itens)
            if (i.dpi == c && !lanctos.contains(i.numLancto))
                lanctos << i.numLancto;
        std::sort(lanctos.begin(), lanctos.end());
        rodada[indice(c)].itens += lanctos;
        // Up the chain of control departments; a department seen in this chain ends it.
        QSet<int> vistos{c};
        for (int atual = controle ? controle(c) : 0; atual > 0 && !vistos.contains(atual); atual = controle(atual)) {
            vistos.insert(atual);
            qsizetype k = indice(atual);
            if (k < 0) {
                rodada.append(DeptoRodada{atual, {}});
                k = rodada.size() - 1;
            }
            rodada[k].itens += lanctos;
        }
    }
    return rodada;
}

QList<ItemProducao> ItensDoTicket(const QList<ItemProducao> &itens, const QList<int> &lanctos, bool agrupar)
{
    QList<ItemProducao> linhas;
    for (const ItemProducao &i : itens) {
        if (i.cancelado || !lanctos.contains(i.numLancto))
            continue;
        if (agrupar && simples(i)) {
            bool somado = false;
            for (ItemProducao &l : linhas)
                if (l.proCodigo == i.proCodigo && l.nivel == i.nivel && simples(l)) {
                    l.qtde += i.qtde;
                    somado = true;
                    break;
                }
            if (somado)
                continue;
        }
        linhas << i;
    }
    return linhas;
}

namespace {

// In individual mode, the item or the one printed before it splits guided sales.
bool desmembra(const PerfilTicket &perfil, const ItemProducao &item, const ItemProducao *anterior)
{
    return perfil.individual && (item.desmembrarVO || (anterior && anterior->desmembrarVO));
}

} // namespace

QString ColunaQtde(const ItemProducao &item, const PerfilTicket &perfil, const ItemProducao *anterior)
{
    if (item.qtdCombinacao != 0)
        return QStringLiteral("1/%1").arg(item.qtdCombinacao);
    if (item.numLanctoPrincipal != 0 && !perfil.imprimirQtdeGuiada && !desmembra(perfil, item, anterior))
        return QString(perfil.posicaoCliente ? 2 : 3, QLatin1Char(' '));
    const QString t = textoQtde(item.qtde);
    // With the customer's position ahead, a whole quantity of up to 2 digits takes 2 columns.
    if (perfil.posicaoCliente && t.size() >= 1 && t.size() <= 2 && !t.contains(QLatin1Char(',')))
        return t.rightJustified(2, QLatin1Char(' '));
    if (t.size() >= 1 && t.size() <= 3)
        return t.leftJustified(3, QLatin1Char(' '));
    return t.rightJustified(t.contains(QLatin1Char(',')) ? 5 : 4, QLatin1Char(' '));
}

QStringList LinhasItensTicket(const PerfilTicket &perfil, const QList<ItemProducao> &linhas, const QString &prefixo, int largura,
                              bool garcomMuda, const ItemProducao *anterior)
{
    const QString tracos(largura, QLatin1Char('-'));
    // The customer's position leads the line and moves everything under it 2 columns on.
    const int recuo = perfil.posicaoCliente ? 2 : 0;
    const QString marca = QString(4 + recuo, QLatin1Char(' ')) + QStringLiteral("* ");
    QStringList out;
    int combinacao = 0, composicao = 0;
    bool secaoProducao = false, secaoEspera = false;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const ItemProducao &i = linhas[n];
        if (i.combinado != combinacao && (combinacao != 0 || i.combinado != 0))
            out << (perfil.linhaCombinacao ? prefixo + tracos : QString());
        if (composicao != 0 && i.composto != composicao)
            out << QString();
        combinacao = i.combinado;
        composicao = i.composto;
        // Another waiter's items: a blank line (expanded print on), the waiter, the column heading.
        if (garcomMuda && n > 0 && i.garcom != linhas[n - 1].garcom) {
            out << perfil.aExpandido;
            if (i.garcom > 0 && !i.garcomNome.trimmed().isEmpty())
                out << prefixo + linhaGarcom(i.garcomNome, largura);
            out << prefixo + (perfil.posicaoCliente ? QStringLiteral("PO QT PRODUTO") : QStringLiteral("QTD PRODUTO")) << prefixo + tracos;
        }
        // Held items sent too: what to produce now, then what waits.
        if (perfil.secoesEspera && !i.espera && !secaoProducao) {
            out << prefixo + QStringLiteral("        PRODUCAO        ") << prefixo + tracos;
            secaoProducao = true;
        }
        if (perfil.secoesEspera && i.espera && !secaoEspera) {
            if (secaoProducao)
                out << prefixo + tracos;
            out << prefixo + QStringLiteral("        ESPERA         ") << prefixo + tracos;
            secaoEspera = true;
        }
        QString texto = textoItem(i);
        if (i.espera)
            texto = i.hora.toString(QStringLiteral("hh:mm")) + QLatin1Char(' ') + texto;
        if (i.composto > 0 && !i.compostoPrincipal) {
            quebrar(out, prefixo, marca + parteComposicao(i, texto), 6 + recuo, largura);
        } else {
            const QString posicao = perfil.posicaoCliente
                                        ? QString::number(i.posicaoCli).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ')
                                        : QString();
            const ItemProducao *antes = n > 0 ? &linhas[n - 1] : anterior;
            quebrar(out, prefixo, posicao + ColunaQtde(i, perfil, antes) + QLatin1Char(' ') + texto, 4 + recuo, largura);
        }
        // The typed observation, then the chosen ones, one per line.
        if (!i.observacao.trimmed().isEmpty())
            quebrar(out, prefixo, marca + Untfuncoes::TiraAcentoAnsi(i.observacao.trimmed()), 6 + recuo, largura);
        for (const QString &o : i.observacoes)
            if (!o.trimmed().isEmpty())
                quebrar(out, prefixo, marca + Untfuncoes::TiraAcentoAnsi(o.trimmed()), 6 + recuo, largura);
    }
    if (combinacao != 0)
        out << (perfil.linhaCombinacao ? prefixo + tracos : QString());
    if (composicao != 0)
        out << QString();
    return out;
}

QStringList TextoTickets(const CabecalhoTicket &cab, const PerfilTicket &perfil, const QList<ItemProducao> &linhas)
{
    const QString prefixo = perfil.expandLinha ? perfil.aExpandido : QString();

    auto cabecalho = [&](QStringList &out, const QString &garcom) {
        out << perfil.aExpandido + Untfuncoes::PadC(Untfuncoes::TiraAcentoAnsi(cab.depto.trimmed()), Largura);
        if (!cab.identificacao.isEmpty())
            out << prefixo + Untfuncoes::TiraAcentoAnsi(cab.identificacao).left(Largura);
        if (!cab.area.isEmpty())
            out << prefixo + Untfuncoes::TiraAcentoAnsi(cab.area).left(Largura);
        // The imported pre-sales' line is in normal width: it does not fit in 24 expanded columns.
        if (!cab.preVendas.isEmpty())
            out << perfil.dExpandido + cab.preVendas + perfil.aExpandido;
        if (!cab.homologacao) {
            out << prefixo + QStringLiteral("PDV: %1 Ope:%2").arg(cab.pdv, 2, 10, QLatin1Char('0'))
                                 .arg(Untfuncoes::TiraAcentoAnsi(cab.operador).left(12));
            out << prefixo + QStringLiteral("DT: %1 HR: %2").arg(cab.data.toString(QStringLiteral("dd/MM/yyyy")),
                                                                 cab.hora.toString(QStringLiteral("hh:mm")));
        }
        if (!cab.observacao.trimmed().isEmpty()) {
            out << prefixo + Tracos;
            const QString obs = QStringLiteral("Obs.: ") + Untfuncoes::TiraAcentoAnsi(cab.observacao.trimmed());
            for (qsizetype i = 0; i < obs.size(); i += Largura)
                out << prefixo + obs.mid(i, Largura);
            out << prefixo + Tracos;
        }
        if (!garcom.trimmed().isEmpty())
            out << prefixo + linhaGarcom(garcom, Largura);
        // Each address line goes on over a second line when longer than the ticket.
        for (const QString &e : cab.endereco) {
            const QString t = Untfuncoes::TiraAcentoAnsi(e);
            out << prefixo + t.left(Largura);
            if (t.size() > Largura)
                out << prefixo + t.mid(Largura, Largura);
        }
        out << prefixo + (cab.posicaoCliente ? QStringLiteral("PO QT PRODUTO") : QStringLiteral("QTD PRODUTO")) << prefixo + Tracos;
        if (cab.viagem) {
            out << prefixo + QStringLiteral("* * *  V I A G E M  * * * ");
            if (!cab.pager.isEmpty())
                out << prefixo + cab.pager;
            out << prefixo + Tracos;
        }
    };
    auto rodape = [&](QStringList &out, int k, int n) {
        if (n > 0)
            out << QString() << QStringLiteral("IMPRESSAO: %1 / %2").arg(k).arg(n);
        out << perfil.dExpandido + cab.rodape1;
        if (!cab.rodape2.isEmpty())
            out << cab.rodape2;
        QString beeps;
        for (int b = 0; b < perfil.qtdeBeep; ++b)
            beeps += perfil.beep + QLatin1Char(' ');
        out << beeps;
        if (perfil.termica) {
            for (int a = 0; a < perfil.ajusteBobina; ++a)
                out << (a == perfil.ajusteBobina - 1 ? QStringLiteral(".") : QString());
        } else if (perfil.cabecalhoNoRodape) {
            // The store's receipt header ends the ticket instead of the feed and the cutter.
            out << perfil.cabecalhoCupom;
        } else {
            for (int a = 0; a < perfil.ajusteBobina; ++a)
                out << QString();
        }
        if (!perfil.guilhotina.isEmpty() && (perfil.termica || !perfil.cabecalhoNoRodape))
            out << perfil.guilhotina << QStringLiteral(".");
    };

    // Held items sent too print after the items to produce now.
    QList<ItemProducao> ordem = linhas;
    if (perfil.secoesEspera)
        std::stable_partition(ordem.begin(), ordem.end(), [](const ItemProducao &i) { return !i.espera; });
    // Tickets: one, or in individual mode one per product with its composition parts and, unless
    // the product or the one just printed splits them, the items of its guided sale.
    QList<QList<ItemProducao>> grupos;
    for (const ItemProducao &i : ordem) {
        bool junto = !grupos.isEmpty();
        if (junto && perfil.individual) {
            const ItemProducao &ultimo = grupos.last().last();
            const bool parte = i.composto > 0 && !i.compostoPrincipal;
            junto = i.numLanctoPrincipal != 0 ? parte || !desmembra(perfil, i, &ultimo) : parte && ultimo.composto == i.composto;
        }
        if (junto)
            grupos.last() << i;
        else
            grupos.append(QList<ItemProducao>{i});
    }
    QStringList tickets;
    for (qsizetype g = 0; g < grupos.size(); ++g) {
        QStringList out;
        // The waiter of the ticket's first item heads it; another waiter's items open a sub-header.
        const ItemProducao &primeiro = grupos[g].first();
        cabecalho(out, primeiro.garcom > 0 && !primeiro.garcomNome.trimmed().isEmpty() ? primeiro.garcomNome : cab.garcom);
        PerfilTicket p = perfil;
        p.posicaoCliente = cab.posicaoCliente;
        out << LinhasItensTicket(p, grupos[g], prefixo, Largura, true, g > 0 ? &grupos[g - 1].last() : nullptr);
        rodape(out, int(g + 1), perfil.individual ? int(grupos.size()) : 0);
        tickets << out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return tickets;
}

QStringList LinhasDeptoFiscal(const CabecalhoTicket &cab, bool primeiro, const QList<ItemProducao> &dadas, bool linhaCombinacao,
                              bool agrupar)
{
    constexpr int Colunas = 48;
    const QString tracos(Colunas, QLatin1Char('-'));
    const QString marca = cab.posicaoCliente ? QStringLiteral("       * ") : QStringLiteral("     * ");
    const QList<ItemProducao> linhas = porProduto(dadas);
    QStringList out;
    auto linha = [&out](const QString &t) { out << t.left(Colunas); };
    auto sem = [](const QString &t) { return Untfuncoes::TiraAcentoAnsi(t); }; // texts typed by people
    // The department's header; under the first department of the run the order's identification
    // opens it and the delivery address follows the waiter.
    auto cabecalho = [&](const ItemProducao &item) {
        if (primeiro) {
            if (!cab.identificacao.isEmpty())
                linha(sem(cab.identificacao));
            if (!cab.area.isEmpty())
                linha(sem(cab.area));
            if (!cab.preVendas.isEmpty())
                linha(cab.preVendas);
            if (!cab.homologacao) {
                linha(QStringLiteral("PDV: %1 Ope:%2").arg(cab.pdv, 2, 10, QLatin1Char('0')).arg(sem(cab.operador).left(12)));
                linha(QStringLiteral("DT: %1 HR: %2").arg(cab.data.toString(QStringLiteral("dd/MM/yyyy")), cab.hora.toString(QStringLiteral("hh:mm"))));
            }
        }
        out << tracos;
        linha(Untfuncoes::PadC(sem(cab.depto.trimmed()), Colunas));
        const QString garcom = item.garcom > 0 && !item.garcomNome.trimmed().isEmpty() ? item.garcomNome : cab.garcom;
        if (!garcom.trimmed().isEmpty())
            linha(linhaGarcom(garcom, 24));
        if (primeiro) {
            // The street goes on over a second line beyond the report's width, number and
            // complement beyond 24 characters.
            for (const QString &e : cab.endereco) {
                const QString t = sem(e);
                const int corte = t.startsWith(QLatin1String("Coordenada")) ? Colunas : t.startsWith(QLatin1String("End: ")) ? Colunas : 24;
                out << t.left(corte);
                if (t.size() > corte && !t.startsWith(QLatin1String("Coordenada")))
                    out << t.mid(corte, corte);
            }
        }
        out << (cab.posicaoCliente ? QStringLiteral("PO QT PRODUTO") : QStringLiteral("QT PRODUTO")) << tracos;
        if (primeiro && cab.viagem)
            out << Untfuncoes::PadC(QStringLiteral("* * *  V I A G E M  * * * "), Colunas) << tracos;
    };
    if (linhas.isEmpty())
        cabecalho(ItemProducao{});

    int combinacao = 0, composicao = 0;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const ItemProducao &i = linhas[n];
        if (n == 0 || i.garcom != linhas[n - 1].garcom)
            cabecalho(i); // in full again when the waiter changes
        if (i.combinado != combinacao && (combinacao != 0 || i.combinado != 0))
            out << (linhaCombinacao ? tracos : QString());
        if (composicao != 0 && i.composto != composicao)
            out << QString();
        combinacao = i.combinado;
        composicao = i.composto;
        QString texto = textoItem(i);
        if (i.espera)
            texto = i.hora.toString(QStringLiteral("hh:mm")) + QLatin1Char(' ') + texto;
        const QString posicao =
            cab.posicaoCliente ? QString::number(i.posicaoCli).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ') : QString();
        if (i.composto > 0 && !i.compostoPrincipal)
            linha(marca + parteComposicaoFiscal(i, texto));
        else if (i.qtdCombinacao != 0)
            linha(posicao + QStringLiteral("1/%1 ").arg(i.qtdCombinacao) + texto);
        else if (i.numLanctoPrincipal != 0 && !agrupar)
            linha(posicao + QString(3, QLatin1Char(' ')) + texto);
        else
            linha(posicao + textoQtde(i.qtde).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ') + texto);
        // The typed observation (a blank line after it when no chosen one follows), then the chosen
        // ones, one per line, and a blank line.
        if (!i.observacao.trimmed().isEmpty()) {
            linha(marca + sem(i.observacao.trimmed()));
            if (i.observacoes.isEmpty())
                out << QString();
        }
        if (!i.observacoes.isEmpty()) {
            for (const QString &o : i.observacoes)
                linha(marca + sem(o.trimmed()));
            out << QString();
        }
    }
    if (combinacao != 0)
        out << (linhaCombinacao ? tracos : QString());
    if (composicao != 0)
        out << QString();
    if (primeiro) {
        for (const QString &r : {cab.rodape1Fiscal.isEmpty() ? cab.rodape1 : cab.rodape1Fiscal, cab.rodape2})
            if (!r.isEmpty())
                linha(sem(r));
    }
    out << QString();
    return out;
}

QStringList BlocosRelatorio(const QStringList &linhas, bool emBlocos)
{
    QStringList blocos;
    QString bloco;
    int noBloco = 0;
    for (const QString &l : linhas) {
        bloco += l + QStringLiteral("\r\n");
        ++noBloco;
        const int limite = !emBlocos ? 1 : blocos.isEmpty() ? 10 : 11;
        if (noBloco == limite) {
            blocos << bloco;
            bloco.clear();
            noBloco = 0;
        }
    }
    if (noBloco > 0)
        blocos << bloco;
    return blocos;
}

} // namespace Producao
