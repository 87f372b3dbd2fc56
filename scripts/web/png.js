// Reads the pixels of a PNG as the browser's screenshots write it (8 bits a channel, RGB or RGBA, not
// interlaced), with node's own zlib, so that the checks need nothing more from the registry.
const { inflateSync } = require('node:zlib');

const Signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// { width, height, channels, data }: rows top to bottom, `channels` bytes a pixel.
function decode(bytes) {
  const png = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (!png.subarray(0, 8).equals(Signature)) throw new Error('not a PNG');
  let header = null;
  const compressed = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colour: body[9],
        interlaced: body[12],
      };
    } else if (type === 'IDAT') {
      compressed.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (!header || header.depth !== 8 || ![2, 6].includes(header.colour) || header.interlaced) {
    throw new Error('a PNG of a kind the checks do not read');
  }
  const channels = header.colour === 6 ? 4 : 3;
  const stride = header.width * channels;
  const raw = inflateSync(Buffer.concat(compressed));
  const data = Buffer.alloc(stride * header.height);
  for (let row = 0; row < header.height; ++row) {
    const filter = raw[row * (stride + 1)];
    if (filter > 4) throw new Error(`a PNG row with filter ${filter}`);
    const line = raw.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1));
    const out = row * stride;
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? data[out + i - channels] : 0;
      const up = row > 0 ? data[out + i - stride] : 0;
      let prediction = 0;
      if (filter === 1) prediction = left;
      else if (filter === 2) prediction = up;
      else if (filter === 3) prediction = (left + up) >> 1;
      else if (filter === 4) prediction = paeth(left, up, row > 0 && i >= channels ? data[out + i - stride - channels] : 0);
      data[out + i] = (line[i] + prediction) & 0xff;
    }
  }
  return { width: header.width, height: header.height, channels, data };
}

// The pixel at x, y (from the top left) as [r, g, b].
function pixel(image, x, y) {
  const at = (y * image.width + x) * image.channels;
  return [image.data[at], image.data[at + 1], image.data[at + 2]];
}

// The share of the pixels of a square (centre x, y from the top left, half side `half`) that differ between
// two images of one size by more than `threshold` over the three channels.
function changedShare(before, after, x, y, half, threshold = 60) {
  let changed = 0;
  let all = 0;
  for (let row = Math.max(0, y - half); row < Math.min(before.height, y + half); ++row) {
    for (let column = Math.max(0, x - half); column < Math.min(before.width, x + half); ++column) {
      const a = pixel(before, column, row);
      const b = pixel(after, column, row);
      const difference = Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]);
      if (difference > threshold) ++changed;
      ++all;
    }
  }
  return all === 0 ? 0 : changed / all;
}

module.exports = { decode, pixel, changedShare };
