// @vitest-environment page
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, it } from 'vitest';
import { answerTypeNames, answerTypes } from '@test/support/answerTypes';
import { pageDocuments } from '@test/support/pageDocuments';
import { publishedSchema } from '@test/support/publishedSchema';
import { typedDeclarations } from '@test/support/typedDocuments';

// The types of the page's answers are written from the schema and the page's documents; a change
// to either that the file does not follow fails here (`npm run answer-types` writes it anew).

it('keeps the types of the answers as the schema and the documents make them', async () => {
  const [schema, { documents }] = await Promise.all([publishedSchema(), pageDocuments()]);
  // From the file's own path: under the page environment `URL` is the page's.
  const file = join(dirname(fileURLToPath(import.meta.url)), 'answers.generated.ts');
  await expect(await answerTypes(schema, documents, file)).toMatchFileSnapshot(file);
}, 60_000);

it('declares each typed document with the types written for that document', async () => {
  const [schema, { documents }] = await Promise.all([publishedSchema(), pageDocuments()]);
  const written = answerTypeNames(schema, documents);
  const declared = [...typedDeclarations()];
  expect(declared.length).toBeGreaterThan(0);
  const wrong = declared.flatMap(([source, { answer, variables }]) => {
    const name = written.get(source);
    return name === answer && name === variables
      ? []
      : [`${source} is declared ${answer}/${variables}, its types are ${name ?? 'not written'}`];
  });
  expect(wrong).toEqual([]);
}, 60_000);
