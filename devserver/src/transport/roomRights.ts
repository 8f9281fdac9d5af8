import type { App } from '../appTypes.js';

// A live room is joined by a right (running the paper, belonging to the school), and that right
// can go while the connection stays: the teacher taken off a paper's invigilators, a permission
// taken off a staff record, a duty stopped or run out, by an operation or a push alike. Each
// room a connection joins is kept with the check that let it in, and checked again after every
// write that can change a right and before every message sent to the room (a duty runs out with
// no write at all), so a connection leaves a room the moment its right is gone.

/** A right, as it stands now. */
export type RoomRight = () => boolean;

/** One connection's rooms: the right each was joined by, and how it leaves one. */
export interface RoomMember {
  readonly rights: Map<string, RoomRight>;
  leave(room: string): void;
}

/** The stores whose records grant a room: papers, staff records, duties, the school. */
const RIGHT_STORES: ReadonlySet<string> = new Set([
  'exam_types',
  'teachers',
  'non_teaching_staff',
  'weekly_duties',
  'schools',
]);

export class RoomKeeper {
  private readonly members = new Set<RoomMember>();
  private recheckQueued = false;

  constructor(app: App) {
    app.writer.onWrite((saved) => {
      if (RIGHT_STORES.has(saved.store)) this.queueRecheck();
    });
  }

  add(member: RoomMember): void {
    this.members.add(member);
  }

  delete(member: RoomMember): void {
    this.members.delete(member);
  }

  /** Keeps the member in the room on the right that let it in. */
  admit(member: RoomMember, room: string, right: RoomRight): void {
    member.rights.set(room, right);
  }

  /** The member leaves the room of its own accord (or with its session). */
  release(member: RoomMember, room: string): void {
    member.rights.delete(room);
    member.leave(room);
  }

  /** Before a message goes to the room: whoever has lost the right to it leaves first. */
  beforeEmit(room: string): void {
    for (const member of this.members) {
      const right = member.rights.get(room);
      if (right && !right()) this.release(member, room);
    }
  }

  /** Checks every room of every member: the rights a write can change. */
  recheckAll(): void {
    for (const member of this.members)
      for (const [room, right] of [...member.rights]) if (!right()) this.release(member, room);
  }

  /**
   * A push writes many records in one go: their rooms are checked once, right after (before any
   * other request or message is handled; a message sent meanwhile is checked itself).
   */
  private queueRecheck(): void {
    if (this.recheckQueued) return;
    this.recheckQueued = true;
    queueMicrotask(() => {
      this.recheckQueued = false;
      this.recheckAll();
    });
  }
}
