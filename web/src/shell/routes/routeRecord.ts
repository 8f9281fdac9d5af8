// A line of the route table: plain data, turned into the router's routes once at start-up.

/** Which part of the application a page belongs to. */
export type Owner =
  | 'shell'
  | 'sign-in'
  | 'sign-up'
  | 'setup'
  | 'navigation'
  | 'sync'
  | 'notifications'
  | 'settings'
  | 'sessions'
  | 'subjects'
  | 'students'
  | 'classes'
  | 'progress'
  | 'parents'
  | 'id-cards'
  | 'questions'
  | 'assessments'
  | 'grades'
  | 'staff'
  | 'attendance'
  | 'timetables'
  | 'reports'
  | 'curriculum'
  | 'assignments'
  | 'finance'
  | 'community'
  | 'welfare'
  | 'facilities'
  | 'analytics'
  | 'oversight'
  | 'help'
  | 'website';

/** The only route handle: the page needs the server, and the connection notice says so. */
export interface RouteHandle {
  needsConnection: true;
}

export interface RouteRecord {
  /** Relative to the parent line; absent for the parent's own page (`index`). */
  path?: string;
  index?: true;
  /** The page this line shows; pages of later work show a placeholder naming it. */
  page?: string;
  owner?: Owner;
  handle?: RouteHandle;
  /** Replaces the entry with this path (relative paths resolve from this line's parent). */
  redirect?: string;
  /** Properties the page receives. */
  props?: Readonly<Record<string, unknown>>;
  /** Only holders of one of these staff permissions see the page (delegated screens). */
  guard?: { role: 'teacher' | 'staff'; permission: string | readonly string[] };
  /** The error screen of this line and its children (a page key). */
  errorPage?: string;
  children?: RouteRecord[];
}
