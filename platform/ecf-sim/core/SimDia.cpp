// Fiscal day, cash movements, bound receipts and management reports of the simulated printer.
#include "SimEcf.h"
#include "SimTexto.h"

#include <unistd.h>

namespace ecfsim {

namespace {
// Splits free text into roll lines of at most 48 columns. A 100-character line becomes pieces of
// 48, 48 and 4. An empty line is kept as a blank one, so empty text still prints one blank line
// and a final line break adds another.
QStringList quebrar(const QString &texto)
{
    QStringList linhas;
    QString t = texto;
    // CRLF goes first: were the lone CR replaced before it, each CRLF would turn into two breaks
    // and print an extra blank line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &parte : t.split(QLatin1Char('\n'))) {
        if (parte.isEmpty())
            linhas << QString();
        for (int p = 0; p < parte.size(); p += 48)
            linhas << parte.mid(p, 48).trimmed();
    }
    return linhas;
}
} // namespace

// Body of the X reading without its own executar, so that aberturaDoDia can chain it with the
// supply inside a single command.
Falha Impressora::fazerLeituraX()
{
    if (documentoAberto())
        return Falha::NaoExecutado;
    // podeEmitir refuses while a reduction is pending, so it is skipped in that case and the X
    // reading can still be printed. Otherwise it opens the day if none is open, or refuses when
    // today was already reduced.
    if (!reducaoPendente())
        if (const Falha f = podeEmitir(); f != Falha::Nenhuma)
            return f;
    encerrarCupomVinculos();
    const int coo = ++e_.coo;
    cabecalho(coo, QStringLiteral("LEITURA X"));
    imprimir(textoLeituraX(), coo);
    rodape(coo);
    return Falha::Nenhuma;
}

// executar saves the state even when the body returns a refusal, except Falha::Desligada. The
// bodies here therefore finish their checks before they touch counters or totals.
Falha Impressora::leituraX()
{
    return executar(Tipo::Impressao, [&] { return fazerLeituraX(); });
}

// The caller must pass a positive amount and a valid index, since `formas[forma]` is not checked
// here. iniciarDocumento has to run before the sum because it may start a new day, and the supply
// belongs to that day's totals.
Falha Impressora::fazerSuprimento(qint64 valor, int forma)
{
    if (const Falha f = iniciarDocumento(); f != Falha::Nenhuma)
        return f;
    e_.dia.suprimento += valor;
    // comprovanteNaoFiscal advances COO and GNF, prints the body and returns the COO, which the
    // footer then uses. The receipt is complete in one call, so `aberto` never changes.
    rodape(comprovanteNaoFiscal({linhaPontilhada(QStringLiteral("SUPRIMENTO"), moeda(valor)),
                                 linhaPontilhada(e_.formas[forma].nome, moeda(valor))}));
    // `_exit` never returns to executar, so the success status and the state are saved by hand.
    // The control is cleared and saved first, which makes the drop happen once and not again on
    // the next run.
    if (c_.queda == QLatin1String("suprimento")) {
        // The supply is on the roll and in the memory; the program is gone before it hears so.
        c_.queda.clear();
        salvarControle();
        e_.statusFalha = int(Falha::Nenhuma);
        salvar();
        ::_exit(86);
    }
    return Falha::Nenhuma;
}

Falha Impressora::suprimento(const QString &valor, const QString &forma)
{
    return executar(Tipo::Impressao, [&] {
        qint64 v = 0;
        if (!lerDecimal(valor, 2, v) || v <= 0)
            return Falha::Parametro;
        // A blank name means the first payment form; an unknown one gives -1 and is refused.
        const int k = forma.trimmed().isEmpty() ? 0 : formaIndice(forma);
        if (k < 0)
            return Falha::NaoExecutado;
        return fazerSuprimento(v, k);
    });
}

// Everything that can be checked is checked before the X reading, so a bad amount or form leaves
// nothing on the roll. A blank or non-positive amount means no supply, and then the form is not
// looked at.
Falha Impressora::aberturaDoDia(const QString &valor, const QString &forma)
{
    // an X reading, then the supply of the opening cash when there is one
    return executar(Tipo::Impressao, [&] {
        qint64 v = 0;
        if (!valor.trimmed().isEmpty() && !lerDecimal(valor, 2, v))
            return Falha::Parametro;
        const int k = forma.trimmed().isEmpty() ? 0 : formaIndice(forma);
        if (v > 0 && k < 0)
            return Falha::NaoExecutado;
        // fazerLeituraX accepts a pending reduction but fazerSuprimento does not. Without this
        // test the reading would be printed and the supply refused after it.
        if (reducaoPendente())
            return Falha::NaoExecutado;
        if (const Falha f = fazerLeituraX(); f != Falha::Nenhuma)
            return f;
        if (c_.queda == QLatin1String("leiturax")) {
            // The X reading is on the roll and in the memory; the program is gone before the supply.
            c_.queda.clear();
            salvarControle();
            e_.statusFalha = int(Falha::Nenhuma);
            salvar();
            ::_exit(86);
        }
        return v > 0 ? fazerSuprimento(v, k) : Falha::Nenhuma;
    });
}

Falha Impressora::sangria(const QString &valor)
{
    return executar(Tipo::Impressao, [&] {
        qint64 v = 0;
        if (!lerDecimal(valor, 2, v) || v <= 0)
            return Falha::Parametro;
        if (const Falha f = iniciarDocumento(); f != Falha::Nenhuma)
            return f;
        // The total grows by the positive amount; the minus sign exists only on the printed line
        // of the payment form.
        e_.dia.sangria += v;
        rodape(comprovanteNaoFiscal({linhaPontilhada(QStringLiteral("SANGRIA"), moeda(v)),
                                     linhaPontilhada(e_.formas.value(0).nome, QLatin1Char('-') + moeda(v))}));
        return Falha::Nenhuma;
    });
}

// Settles which day is reduced, ends any open document, copies counters and totals into a record,
// prints it, stores it and only then clears the day.
Falha Impressora::reducaoZ()
{
    return executar(Tipo::Impressao, [&] {
        const QDateTime t = agora();
        const Reducao *anterior = ultimaReducao();
        // With no day open, a last reduction for the 10th refuses another on the 10th, while on
        // the 11th a day is opened just to be reduced. With a day open, that day is reduced even
        // after midnight: opened on the 10th and reduced at 01:00 on the 11th, it is recorded as
        // the 10th, and the 11th can still be opened.
        if (!e_.movimento.isValid()) {
            if (anterior && t.date() <= anterior->movimento)
                return Falha::NaoExecutado; // this day was already reduced
            e_.novoDia(t.date()); // a reduction without movement
        }
        // a document left open is cancelled or closed first, as the printer does
        if (e_.aberto == Documento::Cupom)
            fazerCancelamentoCupom();
        else if (e_.aberto == Documento::Recebimento)
            fazerCancelamentoRecebimento();
        else if (e_.aberto != Documento::Nenhum)
            fazerFechamento();
        encerrarCupomVinculos();
        // Filled only after the open document is ended, so a cancellation made above is already in
        // the counters and totals. COO and CRZ are advanced as they are copied, so the record
        // carries its own numbers.
        Reducao r;
        r.coo = ++e_.coo;
        r.crz = ++e_.crz;
        r.cro = e_.cro;
        r.gnf = e_.gnf;
        r.ccf = e_.ccf;
        r.grg = e_.grg;
        r.cdc = e_.cdc;
        r.movimento = e_.movimento;
        r.emissao = t;
        r.gt = e_.gt;
        r.totais = e_.dia;
        r.aliquotas = e_.aliquotas;
        cabecalho(r.coo, QStringLiteral("REDUCAO Z"));
        imprimir(relatorioReducao(r), r.coo);
        rodape(r.coo);
        e_.memoriaFiscal.append(r);
        // An invalid date is what marks the day as closed. From here podeEmitir relies on the
        // record just appended to block the same date.
        e_.movimento = QDate();
        e_.dia = Totais();
        return Falha::Nenhuma;
    });
}

// ---- bound receipts (credit/debit) ----

Falha Impressora::abrirVinculado(const QString &forma, const QString &valor, const QString &coo)
{
    return executar(Tipo::Impressao, [&] {
        Cupom &c = e_.cupom;
        // Only the last coupon can be bound, and only while it is still cancellable and not
        // cancelled.
        if (documentoAberto() || reducaoPendente() || !e_.ultimoCupomCancelavel || c.cancelado)
            return Falha::NaoExecutado;
        int numero = 0;
        if (!coo.trimmed().isEmpty() && (!lerInteiro(coo, numero) || numero != c.coo))
            return Falha::NaoExecutado;
        const int k = formaIndice(forma);
        if (k < 0)
            return Falha::NaoExecutado;
        // Balance of this form not yet bound, over all its payments. With payments of 30.00 and
        // 20.00 and 10.00 already bound on the first, 40.00 is free. A blank amount takes all of
        // it.
        qint64 livre = 0;
        for (const Pagamento &p : c.pagamentos)
            if (p.forma == e_.formas[k].nome)
                livre += p.valor - p.vinculado;
        qint64 v = livre;
        if (!valor.trimmed().isEmpty() && !lerDecimal(valor, 2, v))
            return Falha::Parametro;
        if (v <= 0 || v > livre)
            return Falha::NaoExecutado;
        // Spreads the amount in payment order, never beyond what each has free. In that example
        // 35.00 takes 20.00 from the first payment and 15.00 from the second.
        qint64 resta = v;
        for (Pagamento &p : c.pagamentos)
            if (p.forma == e_.formas[k].nome && resta > 0) {
                const qint64 parte = qMin(resta, p.valor - p.vinculado);
                p.vinculado += parte;
                resta -= parte;
            }
        const int n = ++e_.coo;
        ++e_.gnf;
        ++e_.cdc;
        e_.aberto = Documento::Vinculado;
        // Not reversible while open; fecharVinculadoOuRelatorio sets the mark. The amount and form
        // kept next are what estornarVinculado gives back.
        e_.ultimoVinculadoEstornavel = false;
        e_.valorUltimoVinculado = v;
        e_.formaUltimoVinculado = e_.formas[k].nome;
        cabecalho(n, QStringLiteral("COMPROVANTE DE CREDITO OU DEBITO"));
        imprimir({QStringLiteral("GNF:%1 CDC:%2").arg(digitos(e_.gnf, 6), digitos(e_.cdc, 4)),
                  QStringLiteral("COO do documento vinculado: %1").arg(digitos(c.coo, 6)),
                  linhaPontilhada(e_.formas[k].nome, moeda(v))}, n);
        return Falha::Nenhuma;
    });
}

Falha Impressora::imprimirLinha(const QString &texto)
{
    return executar(Tipo::Impressao, [&] {
        if (e_.aberto != Documento::Vinculado && e_.aberto != Documento::Gerencial)
            return Falha::NaoExecutado;
        // No other document can take a number while this one is open, so `e_.coo` is still its
        // own.
        imprimir(quebrar(texto), e_.coo);
        return Falha::Nenhuma;
    });
}

Falha Impressora::fecharVinculadoOuRelatorio()
{
    return executar(Tipo::Impressao, [&] {
        if (e_.aberto != Documento::Vinculado && e_.aberto != Documento::Gerencial)
            return Falha::NaoExecutado;
        // Must be read before fazerFechamento resets `aberto`. Closing a management report clears
        // the mark.
        e_.ultimoVinculadoEstornavel = e_.aberto == Documento::Vinculado;
        return fazerFechamento();
    });
}

// Does not check what is open; that is up to the callers, reducaoZ among them.
Falha Impressora::fazerFechamento()
{
    e_.aberto = Documento::Nenhum;
    rodape(e_.coo);
    return Falha::Nenhuma;
}

Falha Impressora::estornarVinculado(const QString &cpf, const QString &nome, const QString &endereco)
{
    return executar(Tipo::Impressao, [&] {
        if (documentoAberto() || !e_.ultimoVinculadoEstornavel)
            return Falha::CancelamentoNegado;
        // Gives back from the first payment on, up to what each has bound. After the 35.00 above,
        // 30.00 and 15.00 are bound, and the reversal leaves 0.00 and 10.00. The split differs
        // from the one before, but the form's free balance is 40.00 again, and abrirVinculado
        // looks only at that sum.
        qint64 resta = e_.valorUltimoVinculado;
        for (Pagamento &p : e_.cupom.pagamentos)
            if (p.forma == e_.formaUltimoVinculado && resta > 0) {
                const qint64 parte = qMin(resta, p.vinculado);
                p.vinculado -= parte;
                resta -= parte;
            }
        // One reversal per receipt: a second call gets CancelamentoNegado.
        e_.ultimoVinculadoEstornavel = false;
        rodape(comprovanteNaoFiscal(QStringList{linhaPontilhada(e_.formaUltimoVinculado,
                                                                QLatin1Char('-') + moeda(e_.valorUltimoVinculado))}
                                        << linhasConsumidor(cpf, nome, endereco),
                                    QStringLiteral("ESTORNO DE COMPROVANTE DE CREDITO OU DEBITO")));
        return Falha::Nenhuma;
    });
}

// ---- management reports ----

Falha Impressora::fazerAberturaRelatorio(int indice)
{
    // Reports are numbered from 1 and the lists from 0. An empty name means the report was not
    // programmed, which is refused before iniciarDocumento can open a day.
    if (indice < 1 || indice > kMaxTotalizadores)
        return Falha::Parametro;
    if (e_.relatorios[indice - 1].isEmpty())
        return Falha::NaoExecutado;
    if (const Falha f = iniciarDocumento(); f != Falha::Nenhuma)
        return f;
    const int n = ++e_.coo;
    ++e_.gnf;
    ++e_.grg;
    // CER counts the openings of this one report, while GRG counts those of all reports.
    const int cer = ++e_.cer[indice - 1];
    e_.aberto = Documento::Gerencial;
    cabecalho(n, QStringLiteral("RELATORIO GERENCIAL"));
    imprimir({QStringLiteral("GNF:%1 GRG:%2 CER:%3").arg(digitos(e_.gnf, 6), digitos(e_.grg, 6), digitos(cer, 4)),
              e_.relatorios[indice - 1]}, n);
    return Falha::Nenhuma;
}

Falha Impressora::abrirRelatorio(int indice)
{
    return executar(Tipo::Impressao, [&] { return fazerAberturaRelatorio(indice); });
}

Falha Impressora::relatorioGerencial(const QString &texto)
{
    return executar(Tipo::Impressao, [&] {
        // Text goes to whichever report is already open; with none, report 1 is opened. An open
        // coupon or bound receipt makes that opening fail. The report stays open for more text
        // until it is closed.
        if (e_.aberto != Documento::Gerencial)
            if (const Falha f = fazerAberturaRelatorio(1); f != Falha::Nenhuma)
                return f;
        imprimir(quebrar(texto), e_.coo);
        return Falha::Nenhuma;
    });
}

Falha Impressora::fecharRelatorio()
{
    return executar(Tipo::Impressao, [&] {
        return e_.aberto == Documento::Gerencial ? fazerFechamento() : Falha::NaoExecutado;
    });
}

// ---- programming ----

Falha Impressora::programarAliquota(const QString &valor, bool iss)
{
    // As Consulta, programming works without paper, yet its changes are saved, unlike those of a
    // Status command.
    return executar(Tipo::Consulta, [&] {
        int v = 0;
        if (!lerInteiro(valor, v) || valor.trimmed().size() > 4 || v <= 0)
            return Falha::Parametro;
        if (!diaProgramavel())
            return Falha::NaoExecutado;
        if (e_.aliquotas.size() >= kMaxAliquotas)
            return Falha::CapacidadeLotada;
        // nomeGrupo numbers a rate by its position, so new ones go only at the end; inserting or
        // reordering would rename existing groups.
        e_.aliquotas.append({iss, v});
        return Falha::Nenhuma;
    });
}

Falha Impressora::programarForma(const QString &nome, bool tef)
{
    return executar(Tipo::Consulta, [&] {
        // Trimmed again because the cut at 16 may leave a trailing space. formaIndice cuts its
        // argument the same way, so a longer name still finds its entry.
        const QString n = nome.trimmed().left(16).trimmed();
        if (n.isEmpty())
            return Falha::Parametro;
        if (!diaProgramavel())
            return Falha::NaoExecutado;
        const int k = formaIndice(n);
        // A known name, whatever its case, only has its `tef` flag updated. This comes before the
        // capacity test, so it works with a full table too.
        if (k >= 0) {
            e_.formas[k].tef = tef;
            return Falha::Nenhuma;
        }
        if (e_.formas.size() >= kMaxFormas)
            return Falha::CapacidadeLotada;
        e_.formas.append({n, tef});
        return Falha::Nenhuma;
    });
}

// Names entry `indice` (from `primeiro` to kMaxTotalizadores) of a list of names cut to `largura`.
Falha Impressora::nomear(QStringList Estado::*nomes, int indice, int primeiro, int largura, const QString &nome)
{
    // `nomes` selects which list of the state is written. The write does not grow the list, so it
    // must already have an entry at that position.
    return executar(Tipo::Consulta, [&] {
        const QString n = nome.trimmed().left(largura).trimmed();
        if (indice < primeiro || indice > kMaxTotalizadores || n.isEmpty())
            return Falha::Parametro;
        if (!diaProgramavel())
            return Falha::NaoExecutado;
        (e_.*nomes)[indice - 1] = n;
        return Falha::Nenhuma;
    });
}

Falha Impressora::nomearRelatorio(int indice, const QString &nome)
{
    // Starting at 2 keeps the report that relatorioGerencial opens by default from being renamed.
    return nomear(&Estado::relatorios, indice, 2, 17, nome); // report 1 is the printer's own
}

Falha Impressora::nomearTotalizador(int indice, const QString &nome)
{
    return nomear(&Estado::totalizadores, indice, 1, 19, nome);
}

Falha Impressora::alternarHorarioVerao()
{
    return executar(Tipo::Consulta, [&] {
        if (!diaProgramavel())
            return Falha::NaoExecutado;
        // A toggle, not a setting: a second call undoes the first. While it is on, agora() runs
        // one hour ahead, which also moves the day and the pending-reduction test.
        e_.horarioVerao = !e_.horarioVerao;
        return Falha::Nenhuma;
    });
}

Falha Impressora::programarArredondamento(bool arredonda)
{
    return executar(Tipo::Consulta, [&] {
        if (!diaProgramavel())
            return Falha::NaoExecutado;
        e_.arredonda = arredonda;
        return Falha::Nenhuma;
    });
}

} // namespace ecfsim
