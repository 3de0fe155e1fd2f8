/*
 * Adds up coupon and day amounts, builds the starting state, begins a fiscal day and converts the
 * whole printer state to and from JSON. Estado::paraJson and Estado::deJson mirror each other
 * through pairs of helpers, so a key added, renamed or retyped on one side must change on the
 * other. The 64-bit amounts travel as decimal strings, since a JSON number handled as a double is
 * exact only up to 2^53, while counters and flags are plain JSON values. Loading starts from the
 * constructor's defaults and lays the saved keys over them. The only data kept between calls is
 * the per-thread cache of item objects in itensJson.
 */
#include "SimEstado.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace ecfsim {

// Cancelled items are kept in the list with their flag set, so they have to be skipped here. An
// item of 1000 cents with a 100 discount plus a cancelled one of 500 gives 900. The coupon's own
// surcharge and discount are not in this sum; total() applies them.
qint64 Cupom::subtotalItens() const
{
    qint64 s = 0;
    for (const Item &i : itens)
        if (!i.cancelado)
            s += i.liquido();
    return s;
}

// Sums what was handed over, change included: 2000 paid on a total of 1850 gives 2000 here and 150
// in troco(). `vinculado` is a part of `valor`, so adding it would count that money twice.
qint64 Cupom::pago() const
{
    qint64 s = 0;
    for (const Pagamento &p : pagamentos)
        s += p.valor;
    return s;
}

// Cash withdrawals (`sangria`) and `cancelNaoFiscal` are not subtracted; this is the sum of
// entries only.
qint64 Totais::entradasNaoFiscais() const
{
    qint64 s = suprimento;
    for (qint64 v : naoFiscal)
        s += v;
    return s;
}

// deJson also begins with this constructor, so these rates, payment means and report name are what
// a saved object lacking those keys ends up with.
Estado::Estado()
{
    // as left by the technician's intervention: a few rates, cash and report 1
    aliquotas = {{false, 1800}, {false, 1200}, {false, 700}, {true, 500}};
    formas = {{QStringLiteral("Dinheiro"), false}};
    // The lists count from 0 and the printer's numbering from 1, so report 1 is element 0.
    relatorios[0] = QStringLiteral("Relatorio Geral");
    // A fixed moment rather than the current time keeps every newly built state identical.
    const QDateTime instalacao(QDate(2024, 1, 2), QTime(9, 0, 0));
    id.gravacaoUsuario = instalacao;
    id.gravacaoSoftwareBasico = instalacao;
}

// Replaces the day's totals outright, so whatever must survive of the previous day has to be
// stored before this call. A valid `movimento` is what marks the day as open.
void Estado::novoDia(const QDate &data)
{
    movimento = data;
    dia = Totais();
    // This is the number the day's first document will take, so the call must come before `coo`
    // advances: with `coo` at 41 the day starts at 42.
    dia.cooInicial = coo + 1;
    // Keeping the grand total at the start lets the day's growth be worked out later as `gt` minus
    // this value.
    dia.gtInicial = gt;
}

// ---- JSON ----

namespace {

QJsonArray numeros(const QList<qint64> &l)
{
    QJsonArray a;
    for (qint64 v : l)
        a.append(QString::number(v));
    return a;
}

// The result has exactly `tamanho` entries whatever the file holds, so code may index it up to the
// kMax limit. With a size of 16, ["150","20"] gives 150, 20 and fourteen zeros; extra entries are
// dropped, and one that is not a numeric string reads as 0.
QList<qint64> numeros(const QJsonValue &v, int tamanho)
{
    QList<qint64> l(tamanho, 0);
    const QJsonArray a = v.toArray();
    for (int i = 0; i < a.size() && i < tamanho; ++i)
        l[i] = a[i].toString().toLongLong();
    return l;
}

QJsonArray textos(const QStringList &l)
{
    return QJsonArray::fromStringList(l);
}

// Pads or cuts to `tamanho` as the numeric version does; a slot without a saved text stays empty,
// and positions are preserved.
QStringList textos(const QJsonValue &v, int tamanho)
{
    QStringList l(tamanho);
    const QJsonArray a = v.toArray();
    for (int i = 0; i < a.size() && i < tamanho; ++i)
        l[i] = a[i].toString();
    return l;
}

// A missing key, a malformed text and a plain JSON number all give 0, because toString() answers
// an empty string for a value that is not a string. Fields read with this must therefore be
// written with QString::number.
qint64 grande(const QJsonObject &o, const char *chave)
{
    return o.value(QLatin1String(chave)).toString().toLongLong();
}

// Serves both the current day and the totals stored in each reduction, so a change of format here
// affects the fiscal memory records too.
QJsonObject totaisJson(const Totais &t)
{
    QJsonObject o;
    o["vendaBruta"] = QString::number(t.vendaBruta);
    o["cancelIcms"] = QString::number(t.cancelIcms);
    o["cancelIss"] = QString::number(t.cancelIss);
    o["descIcms"] = QString::number(t.descIcms);
    o["descIss"] = QString::number(t.descIss);
    o["acresIcms"] = QString::number(t.acresIcms);
    o["acresIss"] = QString::number(t.acresIss);
    o["porAliquota"] = numeros(t.porAliquota);
    o["substituicao"] = QString::number(t.substituicao);
    o["isencao"] = QString::number(t.isencao);
    o["naoIncidencia"] = QString::number(t.naoIncidencia);
    o["sangria"] = QString::number(t.sangria);
    o["suprimento"] = QString::number(t.suprimento);
    o["troco"] = QString::number(t.troco);
    o["naoFiscal"] = numeros(t.naoFiscal);
    o["porForma"] = numeros(t.porForma);
    o["cancelNaoFiscal"] = QString::number(t.cancelNaoFiscal);
    o["cuponsCancelados"] = t.cuponsCancelados;
    o["naoFiscaisCancelados"] = t.naoFiscaisCancelados;
    o["cooInicial"] = t.cooInicial;
    o["gtInicial"] = QString::number(t.gtInicial);
    return o;
}

// Lists absent from the object still come back at full length, filled with zeros.
Totais totaisDeJson(const QJsonObject &o)
{
    Totais t;
    t.vendaBruta = grande(o, "vendaBruta");
    t.cancelIcms = grande(o, "cancelIcms");
    t.cancelIss = grande(o, "cancelIss");
    t.descIcms = grande(o, "descIcms");
    t.descIss = grande(o, "descIss");
    t.acresIcms = grande(o, "acresIcms");
    t.acresIss = grande(o, "acresIss");
    t.porAliquota = numeros(o["porAliquota"], kMaxAliquotas);
    t.substituicao = grande(o, "substituicao");
    t.isencao = grande(o, "isencao");
    t.naoIncidencia = grande(o, "naoIncidencia");
    t.sangria = grande(o, "sangria");
    t.suprimento = grande(o, "suprimento");
    t.troco = grande(o, "troco");
    t.naoFiscal = numeros(o["naoFiscal"], kMaxTotalizadores);
    t.porForma = numeros(o["porForma"], kMaxFormas);
    t.cancelNaoFiscal = grande(o, "cancelNaoFiscal");
    t.cuponsCancelados = o["cuponsCancelados"].toInt();
    t.naoFiscaisCancelados = o["naoFiscaisCancelados"].toInt();
    t.cooInicial = o["cooInicial"].toInt();
    t.gtInicial = grande(o, "gtInicial");
    return t;
}

// The order is part of the data: an item's `grupo` and the entries of `porAliquota` refer to a
// rate by its position.
QJsonArray aliquotasJson(const QList<Aliquota> &l)
{
    QJsonArray a;
    for (const Aliquota &x : l)
        a.append(QJsonObject{{"iss", x.iss}, {"valor", x.valor}});
    return a;
}

// Unlike the totals, this list is neither padded nor cut, since its length tells how many rates
// are programmed.
QList<Aliquota> aliquotasDeJson(const QJsonValue &v)
{
    QList<Aliquota> l;
    for (const QJsonValue &x : v.toArray())
        l.append({x["iss"].toBool(), x["valor"].toInt()});
    return l;
}

QJsonObject itemJson(const Item &i)
{
    return QJsonObject{{"numero", i.numero}, {"codigo", i.codigo}, {"descricao", i.descricao},
        {"aliquota", i.aliquota}, {"unidade", i.unidade}, {"grupo", i.grupo},
        {"quantidade", QString::number(i.quantidade)}, {"preco", QString::number(i.preco)},
        {"bruto", QString::number(i.bruto)}, {"acrescimo", QString::number(i.acrescimo)},
        {"desconto", QString::number(i.desconto)}, {"cancelado", i.cancelado}};
}

Item itemDeJson(const QJsonObject &x)
{
    Item i;
    i.numero = x["numero"].toInt();
    i.codigo = x["codigo"].toString();
    i.descricao = x["descricao"].toString();
    i.aliquota = x["aliquota"].toString();
    i.unidade = x["unidade"].toString();
    i.grupo = x["grupo"].toInt();
    i.quantidade = grande(x, "quantidade");
    i.preco = grande(x, "preco");
    i.bruto = grande(x, "bruto");
    i.acrescimo = grande(x, "acrescimo");
    i.desconto = grande(x, "desconto");
    i.cancelado = x["cancelado"].toBool();
    return i;
}

// Must compare every field that itemJson writes. A field left out here would let itensJson reuse
// the old object after that field changed, and the stale value would be saved.
bool mesmoItem(const Item &a, const Item &b)
{
    return a.numero == b.numero && a.codigo == b.codigo && a.descricao == b.descricao && a.aliquota == b.aliquota
        && a.unidade == b.unidade && a.grupo == b.grupo && a.quantidade == b.quantidade && a.preco == b.preco
        && a.bruto == b.bruto && a.acrescimo == b.acrescimo && a.desconto == b.desconto && a.cancelado == b.cancelado;
}

// The whole state is saved after every command, so a long coupon had all its items built again
// after each one. The objects of the items last saved are kept (per list, per thread) and only an
// item that is new or changed since is built.
QJsonArray itensJson(const QList<Item> &lista)
{
    // The two lists run in parallel: objetos[k] is the JSON built from itens[k], so they must grow
    // and shrink together.
    struct Salvos
    {
        QList<Item> itens;
        QList<QJsonObject> objetos;
    };
    // The address serves only as a key and is never followed. Should another list later occupy the
    // same address, the item comparison below still replaces whatever differs. Being per thread,
    // the cache needs no lock.
    thread_local QHash<const void *, Salvos> salvos;
    // Holds at most nine lists: with nine stored, a tenth address empties the cache first.
    // Clearing loses no data, it only makes the objects be built again. It must happen before the
    // reference `s` is taken, which it would invalidate.
    if (salvos.size() > 8 && !salvos.contains(&lista))
        salvos.clear(); // lists of states that are gone: only the printer's own lists stay for long
    Salvos &s = salvos[&lista];
    QJsonArray itens;
    // Selling a third item builds one object and reuses two; cancelling the first item rebuilds
    // only index 0.
    for (qsizetype k = 0; k < lista.size(); ++k) {
        const Item &i = lista.at(k);
        if (k >= s.itens.size()) {
            s.itens.append(i);
            s.objetos.append(itemJson(i));
        } else if (!mesmoItem(s.itens.at(k), i)) {
            s.itens[k] = i;
            s.objetos[k] = itemJson(i);
        }
        itens.append(s.objetos.at(k));
    }
    // Drops entries left from a longer list, such as the previous coupon's, so the cache matches
    // the list just saved.
    s.itens.resize(lista.size());
    s.objetos.resize(lista.size());
    return itens;
}

// Takes the coupon by reference on purpose of identity: the cache in itensJson is keyed by the
// address of `c.itens`, so a temporary copy would find nothing to reuse.
QJsonObject cupomJson(const Cupom &c)
{
    const QJsonArray itens = itensJson(c.itens);
    QJsonArray pags;
    for (const Pagamento &p : c.pagamentos)
        pags.append(QJsonObject{{"forma", p.forma}, {"valor", QString::number(p.valor)},
            {"vinculado", QString::number(p.vinculado)}});
    // The phase is saved as its number (0 Vendendo, 1 Totalizado, 2 Pago), so reordering the enum
    // would change the meaning of files already saved.
    return QJsonObject{{"coo", c.coo}, {"ccf", c.ccf}, {"fase", int(c.fase)}, {"itens", itens},
        {"acrescimo", QString::number(c.acrescimo)}, {"desconto", QString::number(c.desconto)},
        {"pagamentos", pags}, {"cpf", c.cpf}, {"nome", c.nome}, {"endereco", c.endereco},
        {"cancelado", c.cancelado}};
}

// An empty object, as from a missing key, gives a blank coupon with no items in phase Vendendo.
Cupom cupomDeJson(const QJsonObject &o)
{
    Cupom c;
    c.coo = o["coo"].toInt();
    c.ccf = o["ccf"].toInt();
    c.fase = Fase(o["fase"].toInt());
    for (const QJsonValue &v : o["itens"].toArray())
        c.itens.append(itemDeJson(v.toObject()));
    c.acrescimo = grande(o, "acrescimo");
    c.desconto = grande(o, "desconto");
    for (const QJsonValue &v : o["pagamentos"].toArray()) {
        const QJsonObject x = v.toObject();
        c.pagamentos.append({x["forma"].toString(), grande(x, "valor"), grande(x, "vinculado")});
    }
    c.cpf = o["cpf"].toString();
    c.nome = o["nome"].toString();
    c.endereco = o["endereco"].toString();
    c.cancelado = o["cancelado"].toBool();
    return c;
}

// An invalid date becomes an empty string, which fromString turns back into an invalid one.
// Qt::ISODate carries whole seconds, so milliseconds are not kept.
QString dataHora(const QDateTime &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

} // namespace

QJsonObject Estado::paraJson() const
{
    QJsonObject o;
    o["identidade"] = QJsonObject{{"serie", id.serie}, {"firmware", id.firmware}, {"cnpj", id.cnpj},
        {"ie", id.ie}, {"im", id.im}, {"razao", id.razao}, {"fantasia", id.fantasia},
        {"endereco", id.endereco}, {"ecf", id.ecf}, {"usuario", id.usuario},
        {"gravacaoUsuario", dataHora(id.gravacaoUsuario)},
        {"gravacaoSoftwareBasico", dataHora(id.gravacaoSoftwareBasico)}, {"letraMF", id.letraMF}};
    o["coo"] = coo;
    o["ccf"] = ccf;
    o["gnf"] = gnf;
    o["grg"] = grg;
    o["cdc"] = cdc;
    o["crz"] = crz;
    o["cro"] = cro;
    o["gt"] = QString::number(gt);
    // The empty text stands for no open fiscal day and is read back as a null date.
    o["movimento"] = movimento.isValid() ? movimento.toString(Qt::ISODate) : QString();
    o["dia"] = totaisJson(dia);
    o["aliquotas"] = aliquotasJson(aliquotas);
    QJsonArray fs;
    for (const Forma &f : formas)
        fs.append(QJsonObject{{"nome", f.nome}, {"tef", f.tef}});
    o["formas"] = fs;
    o["totalizadores"] = textos(totalizadores);
    o["relatorios"] = textos(relatorios);
    QJsonArray cers;
    for (int c : cer)
        cers.append(c);
    o["cer"] = cers;
    o["arredonda"] = arredonda;
    o["horarioVerao"] = horarioVerao;
    o["descontoIssqn"] = descontoIssqn;
    o["aberto"] = int(aberto);
    o["cupom"] = cupomJson(cupom);
    o["ultimoCupomCancelavel"] = ultimoCupomCancelavel;
    o["ultimoVinculadoEstornavel"] = ultimoVinculadoEstornavel;
    o["valorUltimoVinculado"] = QString::number(valorUltimoVinculado);
    o["formaUltimoVinculado"] = formaUltimoVinculado;
    o["ultimoRecebimentoCancelavel"] = ultimoRecebimentoCancelavel;
    o["ultimoRecebimento"] = cupomJson(ultimoRecebimento);
    o["statusFalha"] = statusFalha;
    QJsonArray mf;
    for (const Reducao &r : memoriaFiscal)
        mf.append(QJsonObject{{"crz", r.crz}, {"cro", r.cro}, {"coo", r.coo}, {"gnf", r.gnf},
            {"ccf", r.ccf}, {"grg", r.grg}, {"cdc", r.cdc},
            {"movimento", r.movimento.toString(Qt::ISODate)}, {"emissao", dataHora(r.emissao)},
            {"gt", QString::number(r.gt)}, {"totais", totaisJson(r.totais)},
            {"aliquotas", aliquotasJson(r.aliquotas)}});
    o["memoriaFiscal"] = mf;
    // JSON object keys are text, so the table number is written as a string and converted back
    // when loaded.
    QJsonObject ms;
    for (auto it = mesas.cbegin(); it != mesas.cend(); ++it) {
        QJsonArray itens;
        // Built directly rather than through itensJson, so tables take no room in its small cache,
        // at the cost of building their items on every save.
        for (const Item &i : it.value())
            itens.append(itemJson(i));
        ms[QString::number(it.key())] = itens;
    }
    o["mesas"] = ms;
    return o;
}

// Missing keys behave in two ways: the identity, rates, payment means and report names keep the
// constructor's defaults, while most other fields are overwritten with zero, false or empty.
Estado Estado::deJson(const QJsonObject &o)
{
    Estado e;
    const QJsonObject i = o["identidade"].toObject();
    // The identity is taken as a block: once the object has any key, the ones it lacks become
    // empty or 0 instead of keeping their defaults.
    if (!i.isEmpty()) {
        e.id.serie = i["serie"].toString();
        e.id.firmware = i["firmware"].toString();
        e.id.cnpj = i["cnpj"].toString();
        e.id.ie = i["ie"].toString();
        e.id.im = i["im"].toString();
        e.id.razao = i["razao"].toString();
        e.id.fantasia = i["fantasia"].toString();
        e.id.endereco = i["endereco"].toString();
        e.id.ecf = i["ecf"].toInt();
        e.id.usuario = i["usuario"].toInt();
        e.id.gravacaoUsuario = QDateTime::fromString(i["gravacaoUsuario"].toString(), Qt::ISODate);
        e.id.gravacaoSoftwareBasico =
            QDateTime::fromString(i["gravacaoSoftwareBasico"].toString(), Qt::ISODate);
        e.id.letraMF = i["letraMF"].toString();
    }
    e.coo = o["coo"].toInt();
    e.ccf = o["ccf"].toInt();
    e.gnf = o["gnf"].toInt();
    e.grg = o["grg"].toInt();
    e.cdc = o["cdc"].toInt();
    e.crz = o["crz"].toInt();
    // The explicit fallback keeps this counter at its starting value of 1 when the key is absent.
    e.cro = o["cro"].toInt(1);
    e.gt = grande(o, "gt");
    e.movimento = QDate::fromString(o["movimento"].toString(), Qt::ISODate);
    e.dia = totaisDeJson(o["dia"].toObject());
    // Testing for the key, not for content, tells a file without rates from one saved with an
    // empty list, which stays empty.
    if (o.contains("aliquotas"))
        e.aliquotas = aliquotasDeJson(o["aliquotas"]);
    if (o.contains("formas")) {
        // The constructor has already added "Dinheiro"; without clearing, each load would put it
        // in front again and shift the position of every saved payment means.
        e.formas.clear();
        for (const QJsonValue &v : o["formas"].toArray())
            e.formas.append({v["nome"].toString(), v["tef"].toBool()});
    }
    e.totalizadores = textos(o["totalizadores"], kMaxTotalizadores);
    if (o.contains("relatorios"))
        e.relatorios = textos(o["relatorios"], kMaxTotalizadores);
    const QJsonArray cers = o["cer"].toArray();
    // `cer` already has its full length of zeros, so the second bound keeps a longer saved array
    // from writing past its end.
    for (int k = 0; k < cers.size() && k < kMaxTotalizadores; ++k)
        e.cer[k] = cers[k].toInt();
    e.arredonda = o["arredonda"].toBool();
    e.horarioVerao = o["horarioVerao"].toBool();
    e.descontoIssqn = o["descontoIssqn"].toBool();
    e.aberto = Documento(o["aberto"].toInt());
    e.cupom = cupomDeJson(o["cupom"].toObject());
    e.ultimoCupomCancelavel = o["ultimoCupomCancelavel"].toBool();
    e.ultimoVinculadoEstornavel = o["ultimoVinculadoEstornavel"].toBool();
    e.valorUltimoVinculado = grande(o, "valorUltimoVinculado");
    e.formaUltimoVinculado = o["formaUltimoVinculado"].toString();
    e.ultimoRecebimentoCancelavel = o["ultimoRecebimentoCancelavel"].toBool();
    e.ultimoRecebimento = cupomDeJson(o["ultimoRecebimento"].toObject());
    e.statusFalha = o["statusFalha"].toInt();
    for (const QJsonValue &v : o["memoriaFiscal"].toArray()) {
        const QJsonObject x = v.toObject();
        Reducao r;
        r.crz = x["crz"].toInt();
        r.cro = x["cro"].toInt();
        r.coo = x["coo"].toInt();
        r.gnf = x["gnf"].toInt();
        r.ccf = x["ccf"].toInt();
        r.grg = x["grg"].toInt();
        r.cdc = x["cdc"].toInt();
        r.movimento = QDate::fromString(x["movimento"].toString(), Qt::ISODate);
        r.emissao = QDateTime::fromString(x["emissao"].toString(), Qt::ISODate);
        r.gt = grande(x, "gt");
        r.totais = totaisDeJson(x["totais"].toObject());
        // Each reduction carries its own rates because `porAliquota` is read by position, and the
        // current list may no longer be the one in force on that day.
        r.aliquotas = aliquotasDeJson(x["aliquotas"]);
        e.memoriaFiscal.append(r);
    }
    const QJsonObject ms = o["mesas"].toObject();
    for (auto it = ms.constBegin(); it != ms.constEnd(); ++it) {
        QList<Item> itens;
        for (const QJsonValue &v : it.value().toArray())
            itens.append(itemDeJson(v.toObject()));
        // A table saved without items is not recreated, so after a load each key in `mesas` has at
        // least one item.
        if (!itens.isEmpty())
            e.mesas.insert(it.key().toInt(), itens);
    }
    return e;
}

} // namespace ecfsim
