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

  // One SHA-256 compression into the state s of the block whose 16 words
  // are w[0..15]; w[16..63] are the schedule, overwritten, so w[0..15] stay.
  // All arithmetic is on 32-bit integers.
  function compress(s, w) {
    for (let t = 16; t < 64; ++t) {
      const x = w[t - 15];
      const y = w[t - 2];
      w[t] = (((x >>> 7) | (x << 25)) ^ ((x >>> 18) | (x << 14)) ^ (x >>> 3)) +
        (((y >>> 17) | (y << 15)) ^ ((y >>> 19) | (y << 13)) ^ (y >>> 10)) +
        w[t - 16] + w[t - 7] | 0;
    }
    let a = s[0], b = s[1], c = s[2], d = s[3], e = s[4], f = s[5], g = s[6], h = s[7];
    for (let t = 0; t < 64; ++t) {
      const t1 = h + (((e >>> 6) | (e << 26)) ^ ((e >>> 11) | (e << 21)) ^ ((e >>> 25) | (e << 7))) +
        ((e & f) ^ (~e & g)) + K[t] + w[t] | 0;
      const t2 = (((a >>> 2) | (a << 30)) ^ ((a >>> 13) | (a << 19)) ^ ((a >>> 22) | (a << 10))) +
        ((a & b) ^ (a & c) ^ (b & c)) | 0;
      h = g;
      g = f;
      f = e;
      e = d + t1 | 0;
      d = c;
      c = b;
      b = a;
      a = t1 + t2 | 0;
    }
    s[0] = s[0] + a | 0;
    s[1] = s[1] + b | 0;
    s[2] = s[2] + c | 0;
    s[3] = s[3] + d | 0;
    s[4] = s[4] + e | 0;
    s[5] = s[5] + f | 0;
    s[6] = s[6] + g | 0;
    s[7] = s[7] + h | 0;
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
      compress(s, schedule);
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
      const s = Int32Array.from(IV);
      for (let t = 0; t < 16; ++t) {
        let word = 0;
        for (let k = 0; k < 4; ++k) word = word << 8 | ((key[4 * t + k] || 0) ^ pad);
        schedule[t] = word;
      }
      compress(s, schedule);
      return s;
    });
    const inner = pads[0];
    const outer = pads[1];
    const first = new Uint8Array(salt.length + 4);
    first.set(salt);
    first[salt.length + 3] = 1;
    const u = finish(outer, 64, bytesOf(finish(inner, 64, first), 32));
    const sum = Int32Array.from(u);
    // Later rounds hash a 32-byte digest after the 64-byte pad block: one
    // block each, the digest and the padding of 96 bytes.
    const w = new Int32Array(64);
    w[8] = 0x80000000 | 0;
    w[15] = 96 * 8;
    const s = new Int32Array(8);
    for (let round = 1; round < iterations; ++round) {
      for (let k = 0; k < 8; ++k) w[k] = u[k];
      s.set(inner);
      compress(s, w);
      for (let k = 0; k < 8; ++k) w[k] = s[k];
      u.set(outer);
      compress(u, w);
      for (let k = 0; k < 8; ++k) sum[k] ^= u[k];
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
    // Entries cost alike (the rounds dominate): dealt out in turn.
    workers.forEach((worker, n) => {
      const jobs = [];
      for (let k = n; k < list.length; k += workers.length) {
        jobs.push([k, utf8.encode(words[k]), hashSalt(list[k])]);
      }
      worker.onmessage = (event) => {
        hashes[event.data.index] = toBase64(event.data.hash);
        if (--left === 0 && !failed) resolve(hashes);
      };
      worker.onerror = fail;
      if (jobs.length) worker.postMessage({ jobs, iterations: data.iterations });
    });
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
