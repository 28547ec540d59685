// The sound of the magazine: blocks of 16-bit samples rendered on the page's thread, played in
// order.
class VelkSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.offset = 0;
    this.port.onmessage = (e) => this.blocks.push(e.data);
  }
  process(inputs, outputs) {
    const out = outputs[0][0];
    let i = 0;
    while (i < out.length && this.blocks.length) {
      const block = this.blocks[0];
      const n = Math.min(out.length - i, block.length - this.offset);
      for (let k = 0; k < n; ++k) out[i + k] = block[this.offset + k] / 32768;
      i += n;
      this.offset += n;
      if (this.offset === block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    out.fill(0, i);  // nothing rendered yet: silence
    return true;
  }
}
registerProcessor('velk-sound', VelkSound);
