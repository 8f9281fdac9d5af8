// The application holds several hundred request documents, and almost all of them are in the
// script the window starts with. Reading every one of them as that script ran took a large part
// of the time before the sign-in form could show, though a session sends only a few: each is
// read from its text the first time something looks inside it, and is an ordinary document from
// then on.
import type { TypedDocumentNode } from '@apollo/client';
import { Kind, parse, type DocumentNode } from 'graphql';

// Marked free of side effects so the build drops a document nothing uses: without the mark,
// every call at the top level of a module of documents that is imported at all would keep all of
// its documents in the script the window starts with.
// Given the answer and variables types written for it (sync/answers.generated.ts), the document
// carries them, so what a call sends and answers follows from the document.
export function parseWhenUsed(text: string): DocumentNode;
export function parseWhenUsed<Answer, Variables>(
  text: string,
): TypedDocumentNode<Answer, Variables>;
/*#__NO_SIDE_EFFECTS__*/
export function parseWhenUsed(text: string): DocumentNode {
  let parsed: DocumentNode | undefined;
  const document: { kind: Kind.DOCUMENT } = { kind: Kind.DOCUMENT };
  for (const key of ['definitions', 'loc'] as const) {
    Object.defineProperty(document, key, {
      enumerable: true,
      configurable: true,
      get() {
        parsed ??= parse(text);
        const value = parsed[key];
        // A plain field from now on: whatever copies or edits the document (the client adding
        // its type names) meets an ordinary one.
        Object.defineProperty(document, key, {
          value,
          enumerable: true,
          writable: true,
          configurable: true,
        });
        return value;
      },
    });
  }
  return document as DocumentNode;
}
