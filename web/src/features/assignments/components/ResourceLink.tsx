// A resource or submitted file as a link, only for addresses the desktop may open
// (http, https, mailto, tel); any other address, such as "javascript:", stays plain text.
import type { AssignmentResource } from '../model/assignmentForm';

const SAFE = /^(https?:|mailto:|tel:)/i;

export const isSafeLink = (url: string): boolean => SAFE.test(url.trim());

export function ResourceLink({ resource }: { resource: AssignmentResource }) {
  const name = resource.name || resource.url;
  if (!isSafeLink(resource.url)) return <span>{name}</span>;
  return (
    <a href={resource.url.trim()} target="_blank" rel="noreferrer noopener">
      {name}
    </a>
  );
}
