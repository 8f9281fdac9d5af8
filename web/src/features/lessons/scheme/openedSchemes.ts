// The schemes opened online during this run, by subject, class grade and term, so the picker
// can open them again offline. Only in memory, beside the GraphQL client's own cache: it goes
// when that cache is cleared (sign-out), and the scheme is never written to the local database.
import type { ApolloClient } from '@apollo/client';
import type { Scheme } from './schemeModel';

export interface SchemeKey {
  subject: string;
  classGrade: number;
  term: string;
}

const byClient = new WeakMap<ApolloClient<unknown>, Map<string, Scheme>>();

const keyText = (k: SchemeKey) => `${k.subject}|${k.classGrade}|${k.term}`;

function memoryOf(client: ApolloClient<unknown>): Map<string, Scheme> {
  let memory = byClient.get(client);
  if (!memory) {
    const fresh = new Map<string, Scheme>();
    memory = fresh;
    byClient.set(client, fresh);
    client.onClearStore(async () => fresh.clear());
    client.onResetStore(async () => fresh.clear());
  }
  return memory;
}

export function keySchemeOf(scheme: Scheme): SchemeKey | null {
  const subject = scheme.subject?.id;
  const term = scheme.term?.id;
  return subject && term ? { subject, classGrade: Number(scheme.classGrade), term } : null;
}

export function rememberScheme(client: ApolloClient<unknown>, scheme: Scheme): void {
  const key = keySchemeOf(scheme);
  if (key) memoryOf(client).set(keyText(key), scheme);
}

export function rememberedScheme(client: ApolloClient<unknown>, key: SchemeKey): Scheme | null {
  return memoryOf(client).get(keyText(key)) ?? null;
}
