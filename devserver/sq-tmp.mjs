import Database from 'better-sqlite3';
const db = new Database(process.argv[2] === 'file' ? '/tmp/s99/t.db' : ':memory:');
db.exec(`CREATE TABLE IF NOT EXISTS r (store TEXT NOT NULL, school TEXT, key TEXT NOT NULL, value TEXT NOT NULL, id TEXT NOT NULL);
  CREATE INDEX IF NOT EXISTS a ON r (store, school, key, value); CREATE INDEX IF NOT EXISTS b ON r (store, id);`);
const ins = db.prepare('INSERT INTO r VALUES (?,?,?,?,?)');
const del = db.prepare('DELETE FROM r WHERE store=? AND id=?');
let t = performance.now();
for (let i = 0; i < 300; i++) {
  del.run('attendance', 'a' + i);
  for (let k = 0; k < 9; k++) ins.run('attendance', 's1', 'k' + k, 'v' + (i % 2000), 'a' + i);
  if ((i + 1) % 10000 === 0) { console.log(i + 1, ((performance.now() - t) / 10000 * 1000).toFixed(1), 'us/record'); t = performance.now(); }
}
