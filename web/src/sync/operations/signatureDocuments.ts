import { parse } from 'graphql';

// The signed-in person's own signature image (uploaded through "/signature").

export const MY_SIGNATURE = parse(`
  query MySignature {
    mySignature
  }
`);

export const SET_MY_SIGNATURE = parse(`
  mutation SetMySignature($url: String) {
    setMySignature(url: $url)
  }
`);
