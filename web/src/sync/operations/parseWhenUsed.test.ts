import { addTypenameToDocument } from '@apollo/client/utilities';
import { parse, print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { parseWhenUsed } from './parseWhenUsed';

const TEXT = `
  query GetClass($id: ID!) {
    class(id: $id) { id name teacher { id firstName } }
  }
`;

describe('a document read when first used', () => {
  it('reads its text only when something looks inside it', () => {
    const broken = parseWhenUsed('query Broken {');
    expect(broken.kind).toBe('Document');
    expect(() => broken.definitions).toThrow(/Syntax Error/);
  });

  it('is the same document its text parses to', () => {
    const document = parseWhenUsed(TEXT);
    expect(print(document)).toBe(print(parse(TEXT)));
    expect(JSON.parse(JSON.stringify(document))).toEqual(JSON.parse(JSON.stringify(parse(TEXT))));
  });

  it('can be copied and edited as the client does when it adds type names', () => {
    const document = parseWhenUsed(TEXT);
    expect(print(addTypenameToDocument(document))).toBe(print(addTypenameToDocument(parse(TEXT))));
    // The document itself stays as written.
    expect(print(document)).not.toContain('__typename');
  });
});
