// Fiscal coupon of the simulated printer.
#include "SimEcf.h"
#include "SimTexto.h"

#include <QMap>

namespace ecfsim {

namespace {

// Split of a subtotal discount or surcharge over the tax groups of the live items, in
// proportion to their values; the rounding remainder goes to the largest group.
QMap<int, qint64> parcelas(const Cupom &c, qint64 valor)
{
    // Works in integer cents, so the shares add up to valor exactly. With groups of 1000 and 2000
    // and a valor of 100, the divisions give 33 and 66, and the missing cent goes to the second
    // group, which ends at 67. fazerCancelamentoCupom calls this again to undo the same split, so
    // the result must depend on nothing but the items and the value.
    QMap<int, qint64> porGrupo;
    for (const Item &i : c.itens)
        if (!i.cancelado)
            porGrupo[i.grupo] += i.liquido();
    const qint64 base = c.subtotalItens();
    QMap<int, qint64> r;
    // Leaving here keeps the division away from a zero base and firstKey() away from an empty map.
    // Callers loop over the result, so an empty map simply means nothing to post.
    if (base <= 0 || valor == 0)
        return r;
    qint64 distribuido = 0;
    int maior = porGrupo.firstKey();
    for (auto it = porGrupo.cbegin(); it != porGrupo.cend(); ++it) {
        r[it.key()] = valor * it.value() / base;
        distribuido += r[it.key()];
        // The strict comparison leaves a tie with the group of the lower key, which makes the
        // split repeatable.
        if (it.value() > porGrupo[maior])
            maior = it.key();
    }
    r[maior] += valor - distribuido;
    return r;
}

// True when the tax group is a service (ISS) rate.
bool grupoIss(const Estado &e, int grupo)
{
    // The groups that are not rates fall outside the table's indexes and so count as ICMS in the
    // day's discount, surcharge and cancellation totals.
    return grupo >= 0 && grupo < e.aliquotas.size() && e.aliquotas[grupo].iss;
}

} // namespace

// Returns a reference so that callers can add or subtract in place. Whatever is neither
// substitution, non-incidence nor a valid rate index lands in the exempt total, with no error.
static qint64 &totalGrupo(Totais &t, int grupo)
{
    if (grupo == GrupoSubstituicao)
        return t.substituicao;
    if (grupo == GrupoNaoIncidencia)
        return t.naoIncidencia;
    if (grupo >= 0 && grupo < kMaxAliquotas)
        return t.porAliquota[grupo];
    return t.isencao;
}

// Parses and checks an item without touching the printer's state, so venderItem can refuse it
// before any total moves. An empty surcharge or discount leaves its field as it was, so the caller
// must pass a fresh Item.
Falha Impressora::lerItem(const QString &descricao, const QString &aliquota, const QString &preco,
                          const QString &quantidade, const QString &acrescimo, const QString &desconto, Item &i) const
{
    if (!lerDecimal(preco, 3, i.preco) || !lerDecimal(quantidade, 3, i.quantidade)
        || i.preco == 0 || i.quantidade == 0 || descricao.trimmed().isEmpty())
        return Falha::Parametro;
    if ((!acrescimo.trimmed().isEmpty() && !lerDecimal(acrescimo, 2, i.acrescimo))
        || (!desconto.trimmed().isEmpty() && !lerDecimal(desconto, 2, i.desconto)))
        return Falha::Parametro;
    // The command's fields: a quantity of four whole digits (9999,999), a unit price and an
    // item's surcharge or discount of six (999999,99). A wider value is refused, never cut.
    if (i.quantidade > LimiteQuantidade || i.preco > LimitePreco || i.acrescimo > LimiteValorItem
        || i.desconto > LimiteValorItem)
        return Falha::Parametro;
    if (const Falha f = grupoAliquota(aliquota, i.grupo); f != Falha::Nenhuma)
        return f;
    // Quantity and price both carry three decimals, so their product is in millionths and is
    // brought back to cents: 2,000 x 1,500 is 2000 * 1500 = 3000000, which becomes 300 cents.
    i.bruto = arredondarCentavos(i.quantidade * i.preco, e_.arredonda);
    // The discount has to stay below the gross value plus the surcharge, so an item cannot be sold
    // at zero or less.
    if (i.desconto >= i.bruto + i.acrescimo)
        return Falha::NaoExecutado;
    return Falha::Nenhuma;
}

// Two characters are a fixed code or a position in the rate table counted from 1, so "01" gives
// group 0. A rate given by value needs four digits: "18" is position 18, not 18%. A position
// beyond the table falls through to the last branch and is refused there by its length.
Falha Impressora::grupoAliquota(const QString &aliquota, int &grupo) const
{
    const QString a = aliquota.trimmed().toUpper();
    int indice = 0;
    if (a.isEmpty())
        return Falha::Parametro;
    if (a == QLatin1String("FF") || a == QLatin1String("F1"))
        grupo = GrupoSubstituicao;
    else if (a == QLatin1String("II") || a == QLatin1String("I1"))
        grupo = GrupoIsento;
    else if (a == QLatin1String("NN") || a == QLatin1String("N1"))
        grupo = GrupoNaoIncidencia;
    else if (a.size() == 2 && lerInteiro(a, indice) && indice >= 1 && indice <= e_.aliquotas.size())
        grupo = indice - 1;
    else {
        // a rate by its value: "1800" (ICMS), "T1800" or "S0500"
        const bool porTipo = a.startsWith(QLatin1Char('T')) || a.startsWith(QLatin1Char('S'));
        // Without a letter the value is looked up among the ICMS rates. "S0500" matches a rate of
        // 500 marked as ISS, while "0500" and "T0500" match one of 500 that is not.
        const bool iss = a.startsWith(QLatin1Char('S'));
        int valor = -1;
        if (a.size() != (porTipo ? 5 : 4) || !lerInteiro(a.mid(porTipo ? 1 : 0), valor))
            return Falha::AliquotaDesconhecida;
        // -100 marks "not found yet". It also ends the loop at the first match, so of two equal
        // rates the earlier one is used.
        grupo = -100;
        for (int k = 0; k < e_.aliquotas.size() && grupo == -100; ++k)
            if (e_.aliquotas[k].valor == valor && e_.aliquotas[k].iss == iss)
                grupo = k;
        if (grupo == -100)
            return Falha::AliquotaDesconhecida;
    }
    return Falha::Nenhuma;
}

Falha Impressora::abrirCupom(const QString &cpf, const QString &nome, const QString &endereco)
{
    return executar(Tipo::Impressao, [&] {
        // Has to come before the counters: a refused opening must not use up a COO or CCF number.
        if (const Falha f = iniciarDocumento(); f != Falha::Nenhuma)
            return f;
        Cupom c;
        c.coo = ++e_.coo;
        c.ccf = ++e_.ccf;
        c.cpf = cpf.trimmed();
        c.nome = nome.trimmed();
        c.endereco = endereco.trimmed();
        // Replaces the previous coupon, which was kept after closing so that it could still be
        // cancelled. From here its items and payments are gone.
        e_.cupom = c;
        e_.aberto = Documento::Cupom;
        cabecalho(c.coo, QStringLiteral("CUPOM FISCAL"));
        imprimir(QStringList{QStringLiteral("CCF:%1").arg(digitos(c.ccf, 6))}
                     << linhasConsumidor(c.cpf, c.nome, c.endereco)
                     << QStringLiteral("ITEM CODIGO DESCRICAO QTD UN VL UNIT ST VL ITEM") << QString(48, QLatin1Char('-')),
                 c.coo);
        return Falha::Nenhuma;
    });
}

Falha Impressora::venderItem(const QString &codigo, const QString &descricao, const QString &aliquota,
                             const QString &preco, const QString &quantidade, const QString &acrescimo,
                             const QString &desconto, const QString &unidade)
{
    return executar(Tipo::Impressao, [&] {
        // Items are accepted until totalizar moves the phase on, and not while a reduction is
        // pending.
        if (e_.aberto != Documento::Cupom || e_.cupom.fase != Fase::Vendendo || reducaoPendente())
            return Falha::NaoExecutado;
        Item i;
        if (const Falha f = lerItem(descricao, aliquota, preco, quantidade, acrescimo, desconto, i); f != Falha::Nenhuma)
            return f;
        // Cancelled items stay in the list, so the number is the item's position plus one.
        // cancelarItem and ajustarItem rely on this when they index with n - 1.
        i.numero = e_.cupom.itens.size() + 1;
        i.codigo = codigo.trimmed();
        i.descricao = descricao.trimmed();
        i.aliquota = aliquota.trimmed();
        i.unidade = unidade.trimmed().left(3);
        e_.cupom.itens.append(i);

        Totais &t = e_.dia;
        const bool iss = grupoIss(e_, i.grupo);
        // Gross sales and the grand total take the value before the discount, which is kept in its
        // own total. The tax group below receives the net value.
        t.vendaBruta += i.bruto + i.acrescimo;
        e_.gt += i.bruto + i.acrescimo;
        (iss ? t.acresIss : t.acresIcms) += i.acrescimo;
        (iss ? t.descIss : t.descIcms) += i.desconto;
        totalGrupo(t, i.grupo) += i.liquido();

        const QString detalhe = QStringLiteral("      %1 %2 X %3 %4").arg(decimal(i.quantidade, 3), i.unidade,
                                                                         decimal(i.preco, 3), nomeGrupo(i.grupo));
        QStringList linhas{QStringLiteral("%1 %2 %3").arg(digitos(i.numero, 3), i.codigo, i.descricao).left(48),
                           detalhe + alinharDireita(moeda(i.bruto), qMax(10, int(48 - detalhe.size())))};
        if (i.acrescimo)
            linhas << linhaPontilhada(QStringLiteral("   acrescimo item %1").arg(digitos(i.numero, 3)), moeda(i.acrescimo));
        if (i.desconto)
            linhas << linhaPontilhada(QStringLiteral("   desconto item %1").arg(digitos(i.numero, 3)), QLatin1Char('-') + moeda(i.desconto));
        imprimir(linhas, e_.cupom.coo);
        return Falha::Nenhuma;
    });
}

// Moves the item's net value from its tax group to the cancelled total. Gross sales and the grand
// total are left alone. It does not look at the cancelled flag, so callers must make sure an item
// is reversed once.
void Impressora::estornarItem(const Item &i)
{
    const bool iss = grupoIss(e_, i.grupo);
    (iss ? e_.dia.cancelIss : e_.dia.cancelIcms) += i.liquido();
    totalGrupo(e_.dia, i.grupo) -= i.liquido();
}

Falha Impressora::cancelarItem(const QString &numero)
{
    return executar(Tipo::Impressao, [&] {
        if (e_.aberto != Documento::Cupom || e_.cupom.fase != Fase::Vendendo)
            return Falha::NaoExecutado;
        int n = 0;
        if (!lerInteiro(numero, n))
            return Falha::Parametro;
        // Refusing an item already cancelled keeps its value from being reversed twice.
        if (n < 1 || n > e_.cupom.itens.size() || e_.cupom.itens[n - 1].cancelado)
            return Falha::CancelamentoNegado;
        Item &i = e_.cupom.itens[n - 1];
        // The item is flagged and not removed, so the later items keep their numbers; parcelas
        // skips it when it splits a subtotal adjustment.
        i.cancelado = true;
        estornarItem(i);
        imprimir({linhaPontilhada(QStringLiteral("CANCELAMENTO ITEM %1").arg(digitos(n, 3)),
                                  QLatin1Char('-') + moeda(i.liquido()))}, e_.cupom.coo);
        return Falha::Nenhuma;
    });
}

Falha Impressora::ajustarItem(const QString &numero, const QString &acrescimoDesconto, const QString &tipo,
                              const QString &valor)
{
    return executar(Tipo::Impressao, [&] {
        Cupom &c = e_.cupom;
        if (e_.aberto != Documento::Cupom || c.fase != Fase::Vendendo || c.itens.isEmpty())
            return Falha::NaoExecutado;
        // An empty number means the last item sold. If that one is cancelled the command is
        // refused further down; it does not step back to an earlier item.
        int n = int(c.itens.size());
        if (!numero.trimmed().isEmpty() && (!lerInteiro(numero, n) || n < 1 || n > c.itens.size()))
            return Falha::Parametro;
        const QString ad = acrescimoDesconto.trimmed().toUpper();
        const QString tp = tipo.trimmed();
        if ((ad != QLatin1String("A") && ad != QLatin1String("D")) || (tp != QLatin1String("$") && tp != QLatin1String("%")))
            return Falha::Parametro;
        qint64 v = 0;
        if (!lerDecimal(valor, 2, v) || v < 0)
            return Falha::Parametro;
        Item &i = c.itens[n - 1];
        // An item takes a single adjustment, and one given at the sale counts, so the code below
        // can assign the field where it would otherwise have to add.
        if (i.cancelado || i.acrescimo || i.desconto)
            return Falha::NaoExecutado;
        if (tp == QLatin1String("%")) {
            if (v > 10000)
                return Falha::Parametro;
            // 10,00% arrives as 1000, so on a gross of 2000 cents the product 2000000 becomes 200
            // cents. The limit of 10000 above is 100%.
            v = arredondarCentavos(i.bruto * v, e_.arredonda); // v in hundredths of a percent
        }
        // A zero value, or a percentage that rounds to zero, succeeds without printing or marking
        // the item, which can still be adjusted afterwards.
        if (v == 0)
            return Falha::Nenhuma;
        const bool desconto = ad == QLatin1String("D");
        if (v > LimiteValorItem || (desconto && v >= i.bruto))
            return desconto ? Falha::NaoExecutado : Falha::Parametro;
        const bool iss = grupoIss(e_, i.grupo);
        if (desconto) {
            i.desconto = v;
            (iss ? e_.dia.descIss : e_.dia.descIcms) += v;
            totalGrupo(e_.dia, i.grupo) -= v;
        } else {
            i.acrescimo = v;
            // A surcharge raises gross sales and the grand total, as in venderItem; the discount
            // branch leaves both unchanged.
            e_.dia.vendaBruta += v;
            e_.gt += v;
            (iss ? e_.dia.acresIss : e_.dia.acresIcms) += v;
            totalGrupo(e_.dia, i.grupo) += v;
        }
        imprimir({linhaPontilhada(QStringLiteral("   %1 item %2").arg(desconto ? QStringLiteral("desconto") : QStringLiteral("acrescimo"),
                                                                      digitos(n, 3)),
                                  (desconto ? QStringLiteral("-") : QString()) + moeda(v))},
                 c.coo);
        return Falha::Nenhuma;
    });
}

// Posts a subtotal adjustment to the day's totals by tax group. Gross sales and the grand total
// are left to totalizar, which raises them for a surcharge.
void Impressora::ratear(qint64 valor, bool desconto)
{
    const QMap<int, qint64> p = parcelas(e_.cupom, valor);
    for (auto it = p.cbegin(); it != p.cend(); ++it) {
        const bool iss = grupoIss(e_, it.key());
        if (desconto) {
            (iss ? e_.dia.descIss : e_.dia.descIcms) += it.value();
            totalGrupo(e_.dia, it.key()) -= it.value();
        } else {
            (iss ? e_.dia.acresIss : e_.dia.acresIcms) += it.value();
            totalGrupo(e_.dia, it.key()) += it.value();
        }
    }
}

Falha Impressora::totalizar(const QString &acrescimoDesconto, const QString &tipo, const QString &valor)
{
    return executar(Tipo::Impressao, [&] {
        Cupom &c = e_.cupom;
        // A positive subtotal is required, so parcelas has live items to spread the adjustment
        // over.
        if (e_.aberto != Documento::Cupom || c.fase != Fase::Vendendo || c.subtotalItens() <= 0)
            return Falha::NaoExecutado;
        const QString ad = acrescimoDesconto.trimmed().toUpper();
        const QString tp = tipo.trimmed();
        if ((ad != QLatin1String("A") && ad != QLatin1String("D"))
            || (tp != QLatin1String("$") && tp != QLatin1String("%")))
            return Falha::Parametro;
        qint64 v = 0;
        // An empty value leaves v at zero: the coupon is totalled with no adjustment, though the
        // "A" or "D" and the "$" or "%" must still be given.
        if (!valor.trimmed().isEmpty() && !lerDecimal(valor, 2, v))
            return Falha::Parametro;
        if (tp == QLatin1String("%")) {
            if (v > 10000)
                return Falha::Parametro;
            v = arredondarCentavos(c.subtotalItens() * v, e_.arredonda); // v in hundredths of a percent
        }
        const bool desconto = ad == QLatin1String("D");
        // The total must stay above zero, so a discount equal to the subtotal is refused.
        if (desconto && v >= c.subtotalItens())
            return Falha::NaoExecutado;
        ratear(v, desconto);
        (desconto ? c.desconto : c.acrescimo) = v;
        if (!desconto) {
            e_.dia.vendaBruta += v;
            e_.gt += v;
        }
        // Closes the item list: sales, item cancellations and item adjustments require the selling
        // phase. The split made by ratear can therefore be recomputed unchanged if the coupon is
        // cancelled.
        c.fase = Fase::Totalizado;
        QStringList linhas{linhaPontilhada(QStringLiteral("SUBTOTAL R$"), moeda(c.subtotalItens()))};
        if (v)
            linhas << linhaPontilhada(desconto ? QStringLiteral("DESCONTO") : QStringLiteral("ACRESCIMO"),
                                      (desconto ? QStringLiteral("-") : QString()) + moeda(v));
        linhas << linhaPontilhada(QStringLiteral("TOTAL R$"), moeda(c.total()));
        imprimir(linhas, c.coo);
        return Falha::Nenhuma;
    });
}

Falha Impressora::pagar(const QString &forma, qint64 valor)
{
    return pagarDocumento(e_.cupom, Documento::Cupom, forma, valor);
}

// Takes the document's data and kind as parameters, so the same steps can serve another document
// than the coupon. It may be called several times, until the payments cover the total.
Falha Impressora::pagarDocumento(Cupom &c, Documento doc, const QString &forma, qint64 valor)
{
    return executar(Tipo::Impressao, [&] {
        if (e_.aberto != doc || c.fase != Fase::Totalizado)
            return Falha::NaoExecutado;
        const int k = formaIndice(forma);
        if (k < 0)
            return Falha::NaoExecutado;
        if (valor <= 0)
            return Falha::Parametro;
        c.pagamentos.append({e_.formas[k].nome, valor, 0});
        // The amount handed over is posted whole, and the change goes to its own total. For a
        // total of 1000 paid with 600 and then 500, the forms receive 1100 and the change 100.
        e_.dia.porForma[k] += valor;
        QStringList linhas{linhaPontilhada(e_.formas[k].nome, moeda(valor))};
        if (c.pago() >= c.total()) {
            // Further payments are refused from here, and fecharCupom becomes possible.
            c.fase = Fase::Pago;
            e_.dia.troco += c.troco();
            linhas << linhaPontilhada(QStringLiteral("TROCO R$"), moeda(c.troco()));
        }
        imprimir(linhas, c.coo);
        return Falha::Nenhuma;
    });
}

Falha Impressora::identificarConsumidor(const QString &documento, const QString &nome, const QString &endereco,
                                        bool aposFechar)
{
    return executar(Tipo::Consulta, [&] {
        if (documento.trimmed().isEmpty())
            return Falha::Parametro;
        // With aposFechar, the last coupon can still be identified after closing, for as long as
        // it can be cancelled.
        if (e_.aberto != Documento::Cupom && !(aposFechar && e_.ultimoCupomCancelavel))
            return Falha::NaoExecutado;
        // fecharCupom copies the document into the detail memory, so one given after closing does
        // not reach the record already written.
        e_.cupom.cpf = documento.trimmed();
        e_.cupom.nome = nome.trimmed();
        e_.cupom.endereco = endereco.trimmed();
        return Falha::Nenhuma;
    });
}

Falha Impressora::fecharCupom(const QString &mensagem)
{
    return executar(Tipo::Impressao, [&] {
        if (e_.aberto != Documento::Cupom || e_.cupom.fase != Fase::Pago)
            return Falha::NaoExecutado;
        const Cupom &c = e_.cupom;
        imprimirMensagem(mensagem, c.coo);
        rodape(c.coo);
        // BemaGeraRegistrosTipoE reads the "#CF" lines by position: CCF, subtotal, discount,
        // surcharge and document, with values in cents. A change of order here must be made there
        // too.
        registrarNaMfd(QStringLiteral("CF;%1;%2;%3;%4;%5").arg(digitos(c.ccf, 6), QString::number(c.subtotalItens()),
                           QString::number(c.desconto), QString::number(c.acrescimo), c.cpf), c.coo);
        e_.aberto = Documento::Nenhum;
        // The coupon stays in e_.cupom after closing, because a later cancellation needs its
        // items, payments and adjustments to undo the totals.
        e_.ultimoCupomCancelavel = true;
        return Falha::Nenhuma;
    });
}

void Impressora::estornarPagamentos(const Cupom &c)
{
    for (const Pagamento &p : c.pagamentos) {
        const int k = formaIndice(p.forma);
        if (k >= 0)
            e_.dia.porForma[k] -= p.valor;
    }
    // Change is posted when the payments reach the total, so a coupon cancelled halfway through
    // payment has none to take back.
    if (c.fase == Fase::Pago)
        e_.dia.troco -= c.troco();
}

Falha Impressora::cancelarCupom()
{
    return executar(Tipo::Impressao, [&] { return fazerCancelamentoCupom(); });
}

// Handles both an open coupon and the last one closed. It does not go through executar itself;
// cancelarCupom wraps it.
Falha Impressora::fazerCancelamentoCupom()
{
    // Kept in a variable because it selects the COO of the record and the way of printing further
    // down.
    const bool aberto = e_.aberto == Documento::Cupom;
    if (!aberto && (documentoAberto() || !e_.ultimoCupomCancelavel || e_.cupom.cancelado
                    || !e_.movimento.isValid()))
        return Falha::CancelamentoNegado;
    Cupom &c = e_.cupom;
    // every live item's value, with its share of the subtotal's discount or surcharge
    const QMap<int, qint64> desc = parcelas(c, c.desconto), acres = parcelas(c, c.acrescimo);
    // Reverses the items at their full net value, as if there had been no subtotal adjustment; the
    // two loops that follow correct this.
    for (const Item &i : c.itens)
        if (!i.cancelado)
            estornarItem(i);
    for (auto it = desc.cbegin(); it != desc.cend(); ++it) {
        // The group had already lost its share of the discount, so that share is given back. An
        // item of 1000 with a subtotal discount of 100 left 900 in the group: minus 1000, plus
        // 100, makes zero, and the cancelled total ends at 900.
        totalGrupo(e_.dia, it.key()) += it.value();
        (grupoIss(e_, it.key()) ? e_.dia.cancelIss : e_.dia.cancelIcms) -= it.value();
    }
    for (auto it = acres.cbegin(); it != acres.cend(); ++it) {
        // The mirror case: the group still holds its share of the surcharge, which is taken out
        // and counted as cancelled.
        totalGrupo(e_.dia, it.key()) -= it.value();
        (grupoIss(e_, it.key()) ? e_.dia.cancelIss : e_.dia.cancelIcms) += it.value();
    }
    estornarPagamentos(c);
    c.cancelado = true;
    // Must be written before the counter moves: for a closed coupon, e_.coo + 1 is the number the
    // cancellation document takes below. BemaGeraRegistrosTipoE reads COO, CCF and total by
    // position from the "#CFC" lines.
    registrarNaMfd(QStringLiteral("CFC;%1;%2;%3").arg(digitos(c.coo, 6), digitos(c.ccf, 6), QString::number(c.total())),
                   aberto ? c.coo : e_.coo + 1);
    e_.dia.cuponsCancelados++;
    // Together with the cancelled flag, this makes a second cancellation of the same coupon fail.
    e_.ultimoCupomCancelavel = false;
    e_.ultimoVinculadoEstornavel = false;
    if (aberto) {
        // An open coupon ends on its own paper, under its own COO.
        imprimir({QStringLiteral("CUPOM FISCAL CANCELADO"),
                  linhaPontilhada(QStringLiteral("VALOR CANCELADO R$"), moeda(c.total()))}, c.coo);
        rodape(c.coo);
        e_.aberto = Documento::Nenhum;
    } else {
        // A closed coupon is cancelled by a new document with a COO of its own, which prints the
        // numbers of the coupon it cancels. The CCF counter does not advance.
        const int coo = ++e_.coo;
        cabecalho(coo, QStringLiteral("CUPOM FISCAL CANCELADO"));
        imprimir({QStringLiteral("COO DO CUPOM CANCELADO: %1").arg(digitos(c.coo, 6)),
                  QStringLiteral("CCF DO CUPOM CANCELADO: %1").arg(digitos(c.ccf, 6)),
                  linhaPontilhada(QStringLiteral("VALOR CANCELADO R$"), moeda(c.total()))}, coo);
        rodape(coo);
    }
    return Falha::Nenhuma;
}

void Impressora::encerrarCupomVinculos()
{
    // Also ends late identification, since identificarConsumidor checks this flag once the coupon
    // is closed.
    e_.ultimoCupomCancelavel = false;
    e_.ultimoVinculadoEstornavel = false;
    e_.ultimoRecebimentoCancelavel = false;
}

} // namespace ecfsim
