// --- Hashing: the per-entry check's PBKDF2 ---------------------------------
//
// Each entry's letters, stretched with PBKDF2-HMAC-SHA-256 (the writer's
// rounds, salted with the puzzle's id and the entry's name), give the first
// 16 bytes in Base64 that the page holds for it. Web Crypto does this where
// the page has it (file:// and https pages); elsewhere (plain http under any
// name but localhost) the script's own SHA-256 does it in Web Workers, one per
// core, so the page keeps drawing while they work.

// The script's PBKDF2. Its source is also the source of the workers (through
// a Blob URL, so the page stays one file): it uses nothing from outside.
// Called with inWorker true it answers the page's messages, {jobs:
// [[password bytes, salt bytes], ...], iterations}, with {index, hash} for
// each job; either way it returns the function pbkdf2(password, salt,
// iterations) giving the 16 bytes.
function hasherScript(inWorker) {
  'use strict';

  const K = new Int32Array([
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2]);
  const IV = new Int32Array([
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19]);

  // SHA-256's functions of 32-bit words (rotations as pairs of shifts).
  const bigSigma0 = (x) => (x >>> 2 | x << 30) ^ (x >>> 13 | x << 19) ^ (x >>> 22 | x << 10);
  const bigSigma1 = (x) => (x >>> 6 | x << 26) ^ (x >>> 11 | x << 21) ^ (x >>> 25 | x << 7);

  // One SHA-256 compression of the block w[0..15] (the schedule w[16..63] is
  // overwritten) continuing from the state from[0..7]; the new state goes to
  // to[0..7], which may be w itself once the block is used. Eight rounds a
  // turn, the names a..h rotating through its lines in place of moving the
  // values from one variable to the next; in each round the new e is added
  // to the old d and the new a built on top of the same sum.
  function compress(from, w, to) {
    // The schedule, eight words a turn.
    let x = 0;
    let y = 0;
    for (let t = 16; t < 64; t += 8) {
      x = w[t - 15];
      y = w[t - 2];
      w[t] = ((x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3)) +
        ((y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10)) + w[t - 16] + w[t - 7] | 0;
      x = w[t - 14];
      y = w[t - 1];
      w[t + 1] = ((x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3)) +
        ((y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10)) + w[t - 15] + w[t - 6] | 0;
      x = w[t - 13];
      y = w[t];
      w[t + 2] = ((x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3)) +
        ((y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10)) + w[t - 14] + w[t - 5] | 0;
      x = w[t - 12];
      y = w[t + 1];
      w[t + 3] = ((x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3)) +
        ((y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10)) + w[t - 13] + w[t - 4] | 0;
      x = w[t - 11];
      y = w[t + 2];
      w[t + 4] = ((x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3)) +
        ((y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10)) + w[t - 12] + w[t - 3] | 0;
      x = w[t - 10];
      y = w[t + 3];
      w[t + 5] = ((x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3)) +
        ((y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10)) + w[t - 11] + w[t - 2] | 0;
      x = w[t - 9];
      y = w[t + 4];
      w[t + 6] = ((x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3)) +
        ((y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10)) + w[t - 10] + w[t - 1] | 0;
      x = w[t - 8];
      y = w[t + 5];
      w[t + 7] = ((x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3)) +
        ((y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10)) + w[t - 9] + w[t] | 0;
    }
    let a = from[0], b = from[1], c = from[2], d = from[3];
    let e = from[4], f = from[5], g = from[6], h = from[7];
    for (let t = 0; t < 64; t += 8) {
      h = h + bigSigma1(e) + (g ^ (e & (f ^ g))) + K[t] + w[t] | 0;
      d = d + h | 0;
      h = h + bigSigma0(a) + ((a & b) | (c & (a | b))) | 0;
      g = g + bigSigma1(d) + (f ^ (d & (e ^ f))) + K[t + 1] + w[t + 1] | 0;
      c = c + g | 0;
      g = g + bigSigma0(h) + ((h & a) | (b & (h | a))) | 0;
      f = f + bigSigma1(c) + (e ^ (c & (d ^ e))) + K[t + 2] + w[t + 2] | 0;
      b = b + f | 0;
      f = f + bigSigma0(g) + ((g & h) | (a & (g | h))) | 0;
      e = e + bigSigma1(b) + (d ^ (b & (c ^ d))) + K[t + 3] + w[t + 3] | 0;
      a = a + e | 0;
      e = e + bigSigma0(f) + ((f & g) | (h & (f | g))) | 0;
      d = d + bigSigma1(a) + (c ^ (a & (b ^ c))) + K[t + 4] + w[t + 4] | 0;
      h = h + d | 0;
      d = d + bigSigma0(e) + ((e & f) | (g & (e | f))) | 0;
      c = c + bigSigma1(h) + (b ^ (h & (a ^ b))) + K[t + 5] + w[t + 5] | 0;
      g = g + c | 0;
      c = c + bigSigma0(d) + ((d & e) | (f & (d | e))) | 0;
      b = b + bigSigma1(g) + (a ^ (g & (h ^ a))) + K[t + 6] + w[t + 6] | 0;
      f = f + b | 0;
      b = b + bigSigma0(c) + ((c & d) | (e & (c | d))) | 0;
      a = a + bigSigma1(f) + (h ^ (f & (g ^ h))) + K[t + 7] + w[t + 7] | 0;
      e = e + a | 0;
      a = a + bigSigma0(b) + ((b & c) | (d & (b | c))) | 0;
    }
    to[0] = from[0] + a | 0;
    to[1] = from[1] + b | 0;
    to[2] = from[2] + c | 0;
    to[3] = from[3] + d | 0;
    to[4] = from[4] + e | 0;
    to[5] = from[5] + f | 0;
    to[6] = from[6] + g | 0;
    to[7] = from[7] + h | 0;
  }

  const schedule = new Int32Array(64);

  // SHA-256 continued from state (after `done` bytes, a multiple of 64) over
  // bytes and the padding; a new state is returned.
  function finish(state, done, bytes) {
    const blocks = (bytes.length + 8 >> 6) + 1;
    const padded = new Uint8Array(blocks * 64);
    padded.set(bytes);
    padded[bytes.length] = 0x80;
    const bits = (done + bytes.length) * 8;
    const view = new DataView(padded.buffer);
    view.setUint32(padded.length - 8, Math.floor(bits / 0x100000000));
    view.setUint32(padded.length - 4, bits >>> 0);
    const s = Int32Array.from(state);
    for (let block = 0; block < blocks; ++block) {
      for (let t = 0; t < 16; ++t) schedule[t] = view.getInt32(block * 64 + 4 * t);
      compress(s, schedule, s);
    }
    return s;
  }

  function bytesOf(words, count) {
    const bytes = new Uint8Array(count);
    for (let k = 0; k < count; ++k) bytes[k] = words[k >> 2] >>> (24 - 8 * (k & 3));
    return bytes;
  }

  // PBKDF2 (RFC 8018) with HMAC-SHA-256: the first 16 bytes of its first
  // block. The keyed inner and outer states are computed once; each later
  // round is two compressions on preset arrays, with no allocation.
  function pbkdf2(password, salt, iterations) {
    const key = password.length > 64 ? bytesOf(finish(IV, 0, password), 32) : password;
    const pads = [0x36, 0x5c].map((pad) => {
      for (let t = 0; t < 16; ++t) {
        let word = 0;
        for (let k = 0; k < 4; ++k) word = word << 8 | ((key[4 * t + k] || 0) ^ pad);
        schedule[t] = word;
      }
      const s = new Int32Array(8);
      compress(IV, schedule, s);
      return s;
    });
    const inner = pads[0];
    const outer = pads[1];
    const first = new Uint8Array(salt.length + 4);
    first.set(salt);
    first[salt.length + 3] = 1;
    // Later rounds hash a 32-byte digest after the 64-byte pad block: one
    // block each, the digest (w[0..7], where each compression leaves its
    // result) and the padding of 96 bytes, which stays.
    const w = new Int32Array(64);
    w.set(finish(outer, 64, bytesOf(finish(inner, 64, first), 32)));
    const sum = w.slice(0, 8);
    w[8] = 0x80000000 | 0;
    w[15] = 96 * 8;
    for (let round = 1; round < iterations; ++round) {
      compress(inner, w, w);
      compress(outer, w, w);
      for (let k = 0; k < 8; ++k) sum[k] ^= w[k];
    }
    return bytesOf(sum, 16);
  }

  if (inWorker) {
    self.onmessage = (event) => {
      const { jobs, iterations } = event.data;
      for (const [index, password, salt] of jobs) {
        self.postMessage({ index, hash: pbkdf2(password, salt, iterations) });
      }
    };
  }
  return pbkdf2;
}

const utf8 = new TextEncoder();

function toBase64(bytes) {
  let text = '';
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text).replace(/=+$/, '');
}

function hashSalt(entry) {
  return utf8.encode(data.id + ':' + (entry.across ? 'a' : 'd') + entry.number);
}

// The workers, made at the first check that needs them and kept.
let hashWorkers = null;
function startHashWorkers() {
  if (hashWorkers) return hashWorkers;
  hashWorkers = [];
  try {
    const url = URL.createObjectURL(new Blob(['(' + hasherScript + ')(true);'],
      { type: 'text/javascript' }));
    const count = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 8));
    for (let k = 0; k < count; ++k) hashWorkers.push(new Worker(url));
  } catch (e) {
    hashWorkers = []; // no workers here: the page hashes by itself
  }
  return hashWorkers;
}

// The hashes (Base64) of words[k] for entries[k], in that order.
function hashEntries(list, words) {
  if (window.crypto && crypto.subtle) {
    return Promise.all(list.map(async (entry, k) => {
      const key = await crypto.subtle.importKey('raw', utf8.encode(words[k]), 'PBKDF2', false,
        ['deriveBits']);
      const bits = await crypto.subtle.deriveBits(
        { name: 'PBKDF2', hash: 'SHA-256', salt: hashSalt(entry), iterations: data.iterations },
        key, 128);
      return toBase64(new Uint8Array(bits));
    }));
  }
  const workers = startHashWorkers();
  const hashes = new Array(list.length);
  if (!workers.length) {
    return hashInPage(list, words, hashes);
  }
  return new Promise((resolve) => {
    let left = list.length;
    if (!left) resolve(hashes);
    // Workers the browser refuses to run (a Blob URL forbidden, say): the
    // page hashes by itself.
    let failed = false;
    const fail = (event) => {
      if (event) event.preventDefault();
      if (failed) return;
      failed = true;
      hashWorkers.forEach((worker) => worker.terminate());
      hashWorkers = [];
      resolve(hashInPage(list, words, hashes));
    };
    // The work goes out in small batches, each worker given its next when
    // it has done one: a worker on a busier core, or with longer words (a
    // word over 64 bytes costs a hash more), takes fewer, and all finish
    // together. Two batches each are out at a time, so that no worker waits
    // for the page between them.
    const batch = Math.max(1, Math.min(16, Math.ceil(list.length / (4 * workers.length))));
    let next = 0;
    const send = (worker) => {
      if (next >= list.length) return;
      const jobs = [];
      for (const end = Math.min(next + batch, list.length); next < end; ++next) {
        jobs.push([next, utf8.encode(words[next]), hashSalt(list[next])]);
      }
      worker.postMessage({ jobs, iterations: data.iterations });
    };
    workers.forEach((worker) => {
      let done = 0;
      worker.onmessage = (event) => {
        hashes[event.data.index] = toBase64(event.data.hash);
        if (++done % batch === 0) send(worker);
        if (--left === 0 && !failed) resolve(hashes);
      };
      worker.onerror = fail;
    });
    for (let round = 0; round < 2; ++round) workers.forEach(send);
  });
}

// Without workers: one entry at a time, yielding to the page between them.
async function hashInPage(list, words, hashes) {
  const pbkdf2 = hasherScript(false);
  for (let k = 0; k < list.length; ++k) {
    await new Promise((resolve) => setTimeout(resolve, 0));
    hashes[k] = toBase64(pbkdf2(utf8.encode(words[k]), hashSalt(list[k]), data.iterations));
  }
  return hashes;
}
