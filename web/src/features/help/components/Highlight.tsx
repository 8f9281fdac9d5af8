import { highlightParts } from '../helpSearch';

/** The text with the search's matches in mark elements; the text is never read as markup. */
export function Highlight({ text, query }: { text: string; query: string }) {
  return (
    <>
      {highlightParts(text, query).map((part, i) =>
        part.hit ? (
          <mark key={i} className="hl">
            {part.text}
          </mark>
        ) : (
          part.text
        ),
      )}
    </>
  );
}
