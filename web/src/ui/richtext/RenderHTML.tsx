import 'katex/dist/katex.min.css';
import { useLayoutEffect, useMemo, useRef } from 'react';
import { drawMaths } from './drawMaths';
import { displayableHtml } from './storedRichText';
import styles from './RenderHTML.module.css';

export interface RenderHTMLProps {
  text?: string | null;
  className?: string;
}

/** The one component that shows stored rich text: un-escaped, sanitised, maths drawn. */
export function RenderHTML({ text, className }: RenderHTMLProps) {
  const ref = useRef<HTMLDivElement>(null);
  const html = useMemo(() => displayableHtml(text), [text]);
  useLayoutEffect(() => {
    if (ref.current) drawMaths(ref.current);
  }, [html]);
  return (
    <div
      ref={ref}
      className={[styles.text, className].filter(Boolean).join(' ')}
      dangerouslySetInnerHTML={{ __html: html }}
    />
  );
}
