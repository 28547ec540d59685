#include "pc/hardware/woody_render.h"

#include <adplug/woodyopl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pc {

namespace {

// Every expression below is the emulator's, in its order and its types, so that the doubles
// round as they do there: the samples are the same to the bit.

// The emulator's vibrato table, and the pieces of work it cuts the sound into.
constexpr Bit32s kVibTable[VIBTAB_SIZE] = {8, 4, 0, -4, -8, -4, 0, 4};
constexpr Bits kBlock = BLOCKBUF_SIZE;

// The emulator's tremolo table: its deep half (4.8 dB), then its shallow one (1.2 dB). Made at run
// time by the same library function from the same values, so each entry truncates as there.
struct TremoloTable {
  Bit32s values[TREMTAB_SIZE * 2];
  TremoloTable() {
    volatile Bit32s shape[TREMTAB_SIZE];  // kept from folding, so pow runs as the emulator's
    for (Bits i = 0; i < 14; i++) shape[i] = static_cast<Bit32s>(i - 13);
    for (Bits i = 14; i < 41; i++) shape[i] = static_cast<Bit32s>(-i + 14);
    for (Bits i = 41; i < 53; i++) shape[i] = static_cast<Bit32s>(i - 40 - 26);
    for (Bits i = 0; i < TREMTAB_SIZE; i++) {
      Bit32s v = shape[i];
      fltype deep = (fltype)(((fltype)v) * 4.8 / 26.0 / 6.0);
      fltype shallow = (fltype)((fltype)((Bit32s)(v / 4)) * 1.2 / 6.0 / 6.0);
      values[i] = (Bit32s)(pow(FL2, deep) * FIXEDPT);
      values[TREMTAB_SIZE + i] = (Bit32s)(pow(FL2, shallow) * FIXEDPT);
    }
  }
};
const TremoloTable& Tremolo() {
  static const TremoloTable table;
  return table;
}

// The emulator's envelope step per sample at this rate (a file-wide value of its own there).
Bit32u GeneratorAdd(const OPLChipClass& chip) {
  return static_cast<Bit32u>(INTFREQU * FIXEDPT / chip.int_samplerate);
}

// An operator as the sample loop sees it: what it changes, small enough for the compiler to keep
// in registers, and what it only reads (the emulator's operator is 200 bytes, kept in memory,
// and its sample loop mostly waits on its own stores).
struct Var {
  fltype amp, step_amp;
  Bits cur_env_step;
  Bit32u tcount, wfpos, generator_pos, op_state;
  Bit32s cval, lastcval;
  Bit8u step_skip_pos_a;
};
struct Par {
  Bit32s vibrato;  // the emulator's freq_high where it applies vibrato to the block, else 0
  Bit32u tinc;
  fltype vol, sustain_level;
  Bit32s halfFeedback;  // the emulator's feedback factor, halved (it is even)
  fltype a0, a1, a2, a3;
  fltype decaymul, releasemul;
  const Bit16s* cur_wform;
  Bit32u cur_wmask;
  bool sus_keep;
  Bits env_step_a, env_step_d, env_step_r;
  Bits env_step_skip_a;
};

Var LoadVar(const op_type& o) {
  return Var{o.amp,           o.step_amp, o.cur_env_step, o.tcount,   o.wfpos,
             o.generator_pos, o.op_state, o.cval,         o.lastcval, o.step_skip_pos_a};
}

// The emulator takes vibrato values for the block where the operator has vibrato and sounds,
// else zeros, which the same sum of a zero freq_high gives.
Par LoadPar(const op_type& o) {
  return Par{o.vibrato && o.op_state != OF_TYPE_OFF ? o.freq_high : 0,
             o.tinc,
             o.vol,
             o.sustain_level,
             o.mfbi / 2,
             o.a0,
             o.a1,
             o.a2,
             o.a3,
             o.decaymul,
             o.releasemul,
             o.cur_wform,
             o.cur_wmask,
             o.sus_keep,
             o.env_step_a,
             o.env_step_d,
             o.env_step_r,
             o.env_step_skip_a};
}

void Store(const Var& v, op_type& o) {
  o.cval = v.cval;
  o.lastcval = v.lastcval;
  o.tcount = v.tcount;
  o.wfpos = v.wfpos;
  o.amp = v.amp;
  o.step_amp = v.step_amp;
  o.op_state = v.op_state;
  o.generator_pos = v.generator_pos;
  o.cur_env_step = v.cur_env_step;
  o.step_skip_pos_a = v.step_skip_pos_a;
}

[[gnu::always_inline]] inline void Advance(Var& op, const Par& p, Bit32s vibLut,
                                           Bit32u generatorAdd) {
  op.wfpos = op.tcount;
  op.tcount += p.tinc;
  if (p.vibrato) {
    Bit32s vib = (Bit32s)((vibLut * p.vibrato / 8) * FIXEDPT * VIBFAC);
    // The emulator's int product, which wraps for high notes: as its processor wraps it.
    Bit32s product = static_cast<Bit32s>(p.tinc * static_cast<Bit32u>(vib));
    op.tcount += product / FIXEDPT;
  }
  op.generator_pos += generatorAdd;
}

[[gnu::always_inline]] inline void Attack(Var& op, const Par& p) {
  op.amp = ((p.a3 * op.amp + p.a2) * op.amp + p.a1) * op.amp + p.a0;
  Bit32u steps = op.generator_pos / FIXEDPT;
  for (Bit32u ct = 0; ct < steps; ct++) {
    op.cur_env_step++;
    if ((op.cur_env_step & p.env_step_a) == 0) {
      if (op.amp > 1.0) {
        op.op_state = OF_TYPE_DEC;
        op.amp = 1.0;
        op.step_amp = 1.0;
      }
      op.step_skip_pos_a <<= 1;
      if (op.step_skip_pos_a == 0) op.step_skip_pos_a = 1;
      if (op.step_skip_pos_a & p.env_step_skip_a) op.step_amp = op.amp;
    }
  }
  op.generator_pos -= steps * FIXEDPT;
}

// Whether the emulator's step loop, counting `steps` on from `before`, meets a step of `mask`
// (a power of two less one: every 2^k-th step). Its decay and release do the same at every such
// step of one sample, so meeting one or two is the same; the loop itself, taken a varying number
// of times, costs more than the rest of the operator.
[[gnu::always_inline]] inline bool MeetsStep(Bits before, Bit32u steps, Bits mask) {
  return ((before + static_cast<Bits>(steps)) & ~mask) != (before & ~mask);
}

[[gnu::always_inline]] inline void Decay(Var& op, const Par& p) {
  if (op.amp > p.sustain_level) op.amp *= p.decaymul;
  Bit32u steps = op.generator_pos / FIXEDPT;
  Bits before = op.cur_env_step;
  op.cur_env_step += static_cast<Bits>(steps);
  if (MeetsStep(before, steps, p.env_step_d)) {
    if (op.amp <= p.sustain_level) {
      if (p.sus_keep) {
        op.op_state = OF_TYPE_SUS;
        op.amp = p.sustain_level;
      } else {
        op.op_state = OF_TYPE_SUS_NOKEEP;
      }
    }
    op.step_amp = op.amp;
  }
  op.generator_pos -= steps * FIXEDPT;
}

[[gnu::always_inline]] inline void Release(Var& op, const Par& p) {
  if (op.amp > 0.00000001) op.amp *= p.releasemul;
  Bit32u steps = op.generator_pos / FIXEDPT;
  Bits before = op.cur_env_step;
  op.cur_env_step += static_cast<Bits>(steps);
  if (MeetsStep(before, steps, p.env_step_r)) {
    if (op.amp <= 0.00000001) {
      op.amp = 0.0;
      if (op.op_state == OF_TYPE_REL) op.op_state = OF_TYPE_OFF;
    }
    op.step_amp = op.amp;
  }
  op.generator_pos -= steps * FIXEDPT;
}

[[gnu::always_inline]] inline void Sustain(Var& op) {
  Bit32u steps = op.generator_pos / FIXEDPT;
  op.cur_env_step += static_cast<Bits>(steps);
  op.generator_pos -= steps * FIXEDPT;
}

[[gnu::always_inline]] inline void Envelope(Var& op, const Par& p) {
  switch (op.op_state) {
    case OF_TYPE_ATT:
      Attack(op, p);
      break;
    case OF_TYPE_DEC:
      Decay(op, p);
      break;
    case OF_TYPE_REL:
    case OF_TYPE_SUS_NOKEEP:
      Release(op, p);
      break;
    case OF_TYPE_SUS:
      Sustain(op);
      break;
    default:
      break;
  }
}

// The emulator's step_amp * vol * wave * trem / 16.0, with the division by 16 moved to the front:
// scaling by a power of two is exact, so the product rounds at the same two places to the same
// value (but where it is far below 1, and truncates to 0 either way). `trem` is FIXEDPT without
// tremolo.
[[gnu::always_inline]] inline void Output(Var& op, const Par& p, Bit32s modulator, fltype trem) {
  if (op.op_state != OF_TYPE_OFF) {
    op.lastcval = op.cval;
    Bit32u i = static_cast<Bit32u>((op.wfpos + modulator) / FIXEDPT);
    fltype level = op.step_amp * p.vol / 16.0;
    op.cval = static_cast<Bit32s>(level * p.cur_wform[i & p.cur_wmask] * trem);
  }
}

// One operator's sample: the emulator's advance, envelope and output.
[[gnu::always_inline]] inline void Step(Var& op, const Par& p, Bit32s vibLut, Bit32u generatorAdd,
                                        Bit32s modulator, fltype trem) {
  Advance(op, p, vibLut, generatorAdd);
  Envelope(op, p);
  Output(op, p, modulator, trem);
}

// Whether the block is one this loop renders as the emulator would: the OPL2 register set,
// mono 16-bit output, no rhythm section, every envelope step a power of two less one and every
// feedback factor even, as the emulator makes them.
bool Covered(const OPLChipClass& chip) {
  if ((chip.adlibreg[0x105] & 1) || (chip.adlibreg[ARC_PERC_MODE] & 0x20)) return false;
  if (chip.int_numsamplechannels != 1 || chip.int_bytespersample != 2) return false;
  auto powerOfTwoLess1 = [](Bits mask) { return mask >= 0 && (mask & (mask + 1)) == 0; };
  for (int i = 0; i < 18; i++) {
    const op_type& op = chip.op[i];
    if (!powerOfTwoLess1(op.env_step_d) || !powerOfTwoLess1(op.env_step_r)) return false;
    if (op.mfbi % 2 != 0) return false;
  }
  return true;
}

// The sounding channels of a block: each one's modulator (op[ch], with its feedback) and carrier
// (op[ch + 9]), their tremolo values, and how the two are joined.
struct Lanes {
  int count = 0;
  Var mod[9], car[9];
  Par modPar[9], carPar[9];
  op_type* modHome[9];
  op_type* carHome[9];
  const fltype* trem1[9];
  const fltype* trem2[9];
  bool additive[9];  // the two operators added, else the carrier modulated by the modulator
};

// The samples of a block that every operator shares: the vibrato and tremolo positions.
struct Shared {
  Bits n;
  Bit32u generatorAdd;
  Bit32s vibLut[kBlock];
  fltype tremLut[kBlock];
};

// `N` modulators from lanes[first] through the block, side by side and kept in registers: each
// one's feedback is a chain through the block, which the others' overlap. Their outputs are all
// the carriers need of them.
template <int N>
void Modulators(Lanes& lanes, int first, const Shared& s, Bit32s (*modOut)[kBlock]) {
  Var v[N];
  Par p[N];
  for (int j = 0; j < N; j++) {
    v[j] = lanes.mod[first + j];
    p[j] = lanes.modPar[first + j];
  }
  for (Bits i = 0; i < s.n; i++) {
#pragma GCC unroll 3
    for (int j = 0; j < N; j++) {
      Step(v[j], p[j], s.vibLut[i], s.generatorAdd, (v[j].lastcval + v[j].cval) * p[j].halfFeedback,
           lanes.trem1[first + j][i]);
      modOut[j][i] = v[j].cval;
    }
  }
  for (int j = 0; j < N; j++) lanes.mod[first + j] = v[j];
}

// Lane `k`'s carrier through the block, kept in registers, its channel's output added to `sum`.
void Carrier(Lanes& lanes, int k, const Shared& s, const Bit32s* modOut, Bit32s* sum) {
  Var c = lanes.car[k];
  const Par p = lanes.carPar[k];
  const fltype* tremolo = lanes.trem2[k];
  if (lanes.additive[k]) {
    for (Bits i = 0; i < s.n; i++) {
      Step(c, p, s.vibLut[i], s.generatorAdd, 0, tremolo[i]);
      sum[i] += c.cval + modOut[i];
    }
  } else {
    for (Bits i = 0; i < s.n; i++) {
      Step(c, p, s.vibLut[i], s.generatorAdd, modOut[i] * FIXEDPT, tremolo[i]);
      sum[i] += c.cval;
    }
  }
  lanes.car[k] = c;
}

// One block of at most kBlock samples, as one pass of the emulator's block loop.
void RenderBlock(OPLChipClass& chip, int16_t* out, Bits n) {
  static const struct Constants {
    fltype unit[kBlock];
    Constants() { std::fill(unit, unit + kBlock, static_cast<fltype>(FIXEDPT)); }
  } constants;
  Shared s;
  s.n = n;
  s.generatorAdd = GeneratorAdd(chip);
  const Bit32s* trem =
      Tremolo().values + ((chip.adlibreg[ARC_PERC_MODE] & 0x80) ? 0 : TREMTAB_SIZE);
  Bit32s vibShift = ((chip.adlibreg[ARC_PERC_MODE] & 0x40) == 0) ? 1 : 0;
  for (Bits i = 0; i < n; i++) {
    chip.vibtab_pos += chip.vibtab_add;
    if (chip.vibtab_pos / FIXEDPT_LFO >= VIBTAB_SIZE) chip.vibtab_pos -= VIBTAB_SIZE * FIXEDPT_LFO;
    s.vibLut[i] = kVibTable[chip.vibtab_pos / FIXEDPT_LFO] >> vibShift;
    chip.tremtab_pos += chip.tremtab_add;
    if (chip.tremtab_pos / FIXEDPT_LFO >= TREMTAB_SIZE)
      chip.tremtab_pos -= TREMTAB_SIZE * FIXEDPT_LFO;
    s.tremLut[i] = trem[chip.tremtab_pos / FIXEDPT_LFO];
  }
  Lanes lanes;
  for (int ch = 8; ch >= 0; ch--) {
    op_type& mod = chip.op[ch];
    op_type& car = chip.op[ch + 9];
    if (mod.op_state == OF_TYPE_OFF && car.op_state == OF_TYPE_OFF) continue;
    int k = lanes.count++;
    lanes.mod[k] = LoadVar(mod);
    lanes.car[k] = LoadVar(car);
    lanes.modPar[k] = LoadPar(mod);
    lanes.carPar[k] = LoadPar(car);
    lanes.modHome[k] = &mod;
    lanes.carHome[k] = &car;
    lanes.trem1[k] = mod.tremolo ? s.tremLut : constants.unit;
    lanes.trem2[k] = car.tremolo ? s.tremLut : constants.unit;
    lanes.additive[k] = (chip.adlibreg[ARC_FEEDBACK + ch] & 1) != 0;
  }
  // The channels three at a time: their modulators side by side, then each carrier. The sum is
  // of integers, the same in any order.
  Bit32s sum[kBlock] = {};
  for (int first = 0; first < lanes.count; first += 3) {
    Bit32s modOut[3][kBlock];
    int group = std::min(3, lanes.count - first);
    if (group == 3) {
      Modulators<3>(lanes, first, s, modOut);
    } else if (group == 2) {
      Modulators<2>(lanes, first, s, modOut);
    } else {
      Modulators<1>(lanes, first, s, modOut);
    }
    for (int j = 0; j < group; j++) Carrier(lanes, first + j, s, modOut[j], sum);
  }
  for (int k = 0; k < lanes.count; k++) {
    Store(lanes.mod[k], *lanes.modHome[k]);
    Store(lanes.car[k], *lanes.carHome[k]);
  }
  for (Bits i = 0; i < n; i++) out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
}

}  // namespace

void RenderWoody(OPLChipClass& chip, int16_t* out, std::size_t frames) {
  // In the emulator's blocks, for its per-block choices (which channels run, which vibrato)
  // fall where they fall there.
  while (frames > 0) {
    Bits n = static_cast<Bits>(std::min<std::size_t>(frames, kBlock));
    if (Covered(chip)) {
      RenderBlock(chip, out, n);
    } else {
      chip.adlib_getsample(out, n);
    }
    out += n;
    frames -= static_cast<std::size_t>(n);
  }
}

}  // namespace pc
