// An editing page keyed by the record its route names. The router keeps one page mounted from
// /new to /edit/:id and from one record to the next, so a form's state, started from the record
// it was opened on, would otherwise stay on screen over another record (and be saved over it).
import type { ComponentType, ReactElement } from 'react';
import { useParams } from 'react-router-dom';

/** The page, mounted afresh whenever the route's `param` names another record (or none). */
export function keyedByRecord<P extends object>(
  Page: ComponentType<P>,
  param = 'id',
): ((props: P) => ReactElement) & { displayName: string } {
  function KeyedPage(props: P) {
    const record = useParams()[param] ?? 'new';
    return <Page key={record} {...props} />;
  }
  KeyedPage.displayName = `keyedByRecord(${Page.displayName ?? Page.name})`;
  return KeyedPage;
}
