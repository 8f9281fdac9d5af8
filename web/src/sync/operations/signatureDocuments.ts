import { parseWhenUsed } from './parseWhenUsed';

// The signed-in person's own signature image (uploaded through "/signature").

export const MY_SIGNATURE = parseWhenUsed(`
  query MySignature {
    mySignature
  }
`);

export const SET_MY_SIGNATURE = parseWhenUsed(`
  mutation SetMySignature($url: String) {
    setMySignature(url: $url)
  }
`);
