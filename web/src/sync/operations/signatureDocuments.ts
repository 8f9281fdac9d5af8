import { parseWhenUsed } from './parseWhenUsed';
import type {
  MySignatureAnswer,
  MySignatureVariables,
  SetMySignatureAnswer,
  SetMySignatureVariables,
} from '@/sync/answers.generated';

// The signed-in person's own signature image (uploaded through "/signature").

export const MY_SIGNATURE = parseWhenUsed<MySignatureAnswer, MySignatureVariables>(`
  query MySignature {
    mySignature
  }
`);

export const SET_MY_SIGNATURE = parseWhenUsed<SetMySignatureAnswer, SetMySignatureVariables>(`
  mutation SetMySignature($url: String) {
    setMySignature(url: $url)
  }
`);
